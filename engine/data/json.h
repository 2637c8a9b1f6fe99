#pragma once

// Everything for reading and writing reflected data as JSON.
#include "engine/data/array.h"
#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/data/reflect.h"
