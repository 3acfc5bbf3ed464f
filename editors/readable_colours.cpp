/*
 * Finds the smallest stepwise shift from a greyed colour toward the text colour whose luminance
 * contrast with the background is high enough to read.
 */
#include "editors/readable_colours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double Linear(double channel) {
    // Undoes the sRGB curve, since the luminance weights apply to linear light only.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())));
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableGreyedText(const QColor& greyed, const QColor& text, const QColor& background) {
    // The channel list asks for each of its rows, with the same palette.
    struct Answer {
        QColor greyed, text, background, readable;
    };
    // Holds one answer per thread; a change in any of the three input colours replaces it.
    thread_local std::optional<Answer> last;
    if (last && last->greyed == greyed && last->text == text && last->background == background) return last->readable;

    constexpr int kSteps = 20;
    // Remains the result when no step passes, even if `text` itself falls short of the contrast.
    QColor readable = text;
    for (int step = 0; step < kSteps; ++step) {
        // Step 0 tries `greyed` unchanged. Grey 160 with black text on white starts near 2.6:1,
        // reaches about 4.4:1 at step 5 and passes at step 6 as grey 112.
        const QColor candidate = Mix(greyed, text, static_cast<double>(step) / kSteps);
        if (ContrastRatio(candidate, background) >= kReadableContrast) {
            readable = candidate;
            break;
        }
    }
    last = Answer{greyed, text, background, readable};
    return readable;
}
