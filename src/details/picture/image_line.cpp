/*
 * Turns a picture's finished texts and raw numbers into one detail line holding a sentence,
 * separate fields and named values. Size and resolution go in at construction. EXIF data then
 * extends the fields and values, but the sentence only when a date text could be made.
 */
#include "details/picture/image_line.h"

namespace lw {
namespace {

bool madeText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

DetailLine imageDetailLine(const ImageParams& image)
{
    DetailLine line {DetailKind::Image,
                     "Size: " + image.DimText + "; DPI: " + image.DpiText,
                     {image.DimText, image.DpiText + " DPI"},
                     {DetailValue::whole("width", image.Width),
                      DetailValue::whole("height", image.Height),
                      DetailValue::whole("dpi", image.DpiX)}};
    if (image.HasExif) {
        const bool hasDate = madeText(image.ExifDateText);
        const bool hasShutter = madeText(image.ShutterText);
        // The exposure only follows a date; without a date the text ends at the resolution.
        if (hasDate) {
            line.Text += "; Date: " + *image.ExifDateText;
            if (hasShutter)
                line.Text += "; Exposure: F" + image.ApertureText + "  1/" + *image.ShutterText;
        }
        // An empty string holds the date's place, so the exposure stays the fourth field: without
        // a date, F5.6 at 1/125 gives "" and then "F5.6  1/125".
        line.Fields.push_back(hasDate ? *image.ExifDateText : std::string());
        line.Fields.push_back("F" + image.ApertureText + (hasShutter ? "  1/" + *image.ShutterText : std::string()));
        line.Values.push_back(DetailValue::text("taken", image.DateTimeOriginal));
        line.Values.push_back(DetailValue::measure("fNumber", image.FNumber));
        line.Values.push_back(DetailValue::measure("exposureSeconds", image.ExposureTime));
    }
    return line;
}

} // namespace lw
