/*
 * The public handle for building a timeline: its methods forward to the SequenceCore held in the
 * base class and return the handle, so calls can be chained. The core's true or false result is
 * dropped here, so a refused edit shows only in the log and the chain carries on. On an empty
 * handle a building call logs an error and changes nothing.
 */
#include "engine/tween/sequence.h"

#include "engine/platform/log.h"
#include "engine/tween/sequence_core.h"

namespace engine {
namespace {
void ReportEmpty() { Log::Error("TWEEN: this sequence handle is empty; make one with Sequence::Create()"); }
}  // namespace

Sequence Sequence::Create() { return Sequence(Register(std::make_shared<SequenceCore>())); }

SequenceCore* Sequence::Timeline() const {
  // The cast is unchecked: core_ must be null or hold a SequenceCore, which is what Create puts
  // there.
  auto* timeline = static_cast<SequenceCore*>(core_.get());
  if (!timeline) ReportEmpty();
  return timeline;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Append(tween.SharedCore());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Join(tween.SharedCore());
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Insert(time, tween.SharedCore());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* timeline = Timeline()) timeline->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* timeline = Timeline()) timeline->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* timeline = Timeline()) timeline->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (auto* timeline = Timeline()) timeline->InsertCallback(time, std::move(callback));
  return *this;
}

}  // namespace engine
