#include "uninstall/core/form1_layout.h"

namespace vantrel {
namespace {

// Perceived brightness, 0 to 255.
int Brightness(const Rgb& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

}  // namespace

Rgb ReadableCaptionColour(const Rgb& face, const Rgb& buttonText) {
    constexpr int kLeastDifference = 100;
    const int faceBrightness = Brightness(face);
    const int difference = Brightness(buttonText) - faceBrightness;
    if (difference >= kLeastDifference || difference <= -kLeastDifference) return buttonText;
    return faceBrightness < 128 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

}  // namespace vantrel
