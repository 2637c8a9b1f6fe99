#pragma once

namespace game {

// The tier badges of the dishes: "game:tier1" to "game:tier5", each a dark
// disc with a white rim and the tier's number in white, so a tier reads
// without telling colours apart. The disc sits in the lower right corner of a
// square transparent picture (a third of its width across), so a billboard
// centred on a dish's picture shows it at that picture's corner. Baking again
// replaces the pictures. Returns how many were made.
int BakeTierBadges();

}  // namespace game
