// General helpers: random draws, texts, angles, number and time formats, and work on the display list.
#pragma once

#include "zqf/Prelude.h"
#include "zqf/Shuffle.h"

namespace runtime {
class Bitmap;
class Clip;
class DateTimeFormatter;
class DisplayObject;
class DisplayObjectContainer;
class TextField;
} // namespace runtime

namespace zqf {

class Util {
public:
    static constexpr double DegreeToRadian = PI / 180;
    static constexpr double RadianToDegree = 180 / PI;

    Util() = delete;

    // The pointer event on which every button reacts.
    static inline std::string TouchClickEvent = "click";

    // Unseeded random draws. No range includes its upper end.
    static double randSpread(double spread);
    static double randNumber(double max);
    static double randRange(double min, double max);
    static int randRangeInt(int min, int max);
    static std::uint32_t randUint(std::uint32_t limit);
    static std::string randomHex(int count);
    // The mean of several draws, so it favours the middle.
    static double randomCurvedRange(double min, double max, int draws = 2);
    template <class List>
    static void arrayShuffle(List& list) {
        cyclicShuffle(list, &randUint);
    }

    // Drops empty pieces, after the limit has been applied.
    static std::vector<std::string> split(std::string_view text, std::string_view separator, int limit = INT32_MAX);
    static bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    static std::string trim(std::string_view text) { return runtime::trim(text); }
    // Whether there is nothing but digits, white space at the ends aside.
    static bool isNumber(std::string_view text);
    // Decodes the escapes of the characters up to U+00FF.
    static std::string unescapeMessageString(std::string_view text);
    // Splits at colons. With a maximum, the last piece keeps the rest.
    static std::vector<std::string> SplitParameters(std::string_view text, int maxParts = 0);

    // Removes the first equal element and answers its index, or -1. Null, zero and the empty text are never found.
    template <class List, class Item>
    static int arrayRemove(List& list, const Item& item);
    static std::vector<std::string> getSortedKeys(const Value& record, bool numeric = false);
    static bool objectHasProperties(const Value& record) { return record.size() > 0; }

    // Angles are in degrees. Into [-180, 180].
    static double normalizeAngle(double angle);
    // Raises a negative angle by whole turns.
    static double positizeAngle(double angle);
    // The signed short way from `from` to `to`.
    static double angleBetween(double to, double from) { return normalizeAngle(to - from); }
    // From 0 to 360, clockwise on screen.
    static double getAngleFromTwoPoints(double x1, double y1, double x2, double y2);
    static double getDistance(Point a, Point b) { return Point::distance(a, b); }
    static Point lerp(Point from, Point to, double t) { return from + (to - from) * t; }
    static Point bezier3(Point p0, Point p1, Point p2, double t);
    static Point bezier4(Point p0, Point p1, Point p2, Point p3, double t);
    // Between two 0xAARRGGBB colours.
    static std::uint32_t interpolateColor(std::uint32_t from, std::uint32_t to, double t);

    static void setLocale(std::string_view localeId);
    // With the locale's grouping: "12,345".
    static std::string numberFormat(int number);
    static std::string decimalNumberFormat(double number);
    static std::string numberFormatLeadingZeros(int number, int width);
    static DateTimeFormatter getDateTimeFormatter();
    // "04:59", "25:00:00", and from two days on "2 Days ".
    static std::string formatTimeRemaining(int seconds, std::string_view dayWord = "Days",
                                           std::string_view dayWordFivePlus = {}, bool daysOnly = true);
    // "59:59", "1 HR 1 MIN", "3 WEEKS".
    static std::string getLocalizedTimeRemainingString(int seconds);
    // The id last given to setLocale.
    static inline std::string LocaleId;
    // The text for a key. The localisation installs it.
    static inline std::string (*lookUpString)(std::string_view key) = nullptr;

    // The font tables, which the localisation fills. The font name "*" maps every font.
    static void initValidSystemFonts();
    static void addFontMapping(const std::string& fontName, const std::string& replacement, bool embedded);
    // The last candidate that is a device font stands in for the font.
    static void addSystemFontMapping(const std::string& fontName, const std::vector<std::string>& candidates);
    static std::string findValidSystemFont(const std::string& fontName);

    // Sets the text in a font that can draw it, shrunk to fit. The field keeps its first font size in its border
    // colour and starts from that each time: set the border colour to 0 to give it another. Rotated text in a device
    // font is replaced by a bitmap copy, which is then the result in place of the field.
    static Ref<DisplayObject> setText(TextField* field, std::string_view text, bool remapFonts = true,
                                      bool rasteriseRotated = true, bool widestFilters = false, bool shrink = true);
    // Fits by scaling the field.
    static Ref<TextField> setHtmlText(TextField* field, std::string_view html, bool mouseEnabled = false);
    // Sets the clip's inst_text and lets its inst_gradient show only through the letters.
    static void setMaskText(Clip* clip, std::string_view text, bool remapFonts = true);
    // Only the choice of font, for the given text or else the field's own.
    static void checkForValidFontWithText(TextField* field, std::string_view text = {});
    // Makes the larger colour of each bevel its highlight.
    static void fixBevelFilters(DisplayObject* object);

    // How much outer glows and drop shadows add; with `widest`, the most that the object or any ancestor gets.
    static double getFilterWidth(const DisplayObject* object, bool widest = false);
    static double getFilterHeight(const DisplayObject* object, bool widest = false);
    // Scales the glows and drop shadows of the object and its descendants.
    static void scaleFilters(DisplayObject* object, double factor);
    // Puts the middle of the object's bounds on a fraction of the design screen.
    static void centerOnApp(DisplayObject* object, double fractionX = 0.5, double fractionY = 0.5);
    // Draws the object as one picture at the screen's resolution, kept until it changes, or stops doing so.
    static void setDisplayCaching(DisplayObject* object, bool on = true);
    // Draws the source, scaled, into the target or a new bitmap, and frees it.
    static Ref<Bitmap> scaleBitmapData(Bitmap* source, double factor, Ref<Bitmap> target = nullptr);
    // Stops every clip in the tree.
    static void stopAll(DisplayObject* object);
    static void disableTab(DisplayObjectContainer* container);
    static void disableMouseAll(DisplayObject* object);

    // Calls back once the current event is over.
    static void defer(const Callback<>& callback);

    // The calling frames, innermost first; a maximum of 0 gives all.
    static std::vector<std::string> getStackTrace(int max = 0);
    static void dumpDisplayObject(const DisplayObject* object, const std::string& indent = {},
                                  const std::string& prefix = {});
    static std::string dumpObject(const Value& object);
    static std::string dumpUnsignedBytes(ByteView bytes, int radix = 16, std::string_view separator = " ",
                                         bool pad = false);
    static std::string dumpSignedBytes(ByteView bytes, std::string_view separator = " ");

private:
    template <class Item>
    static bool isNothing(const Item& item);
};

template <class Item>
bool Util::isNothing(const Item& item) {
    if constexpr (std::is_same_v<Item, Value>)
        return !item.toBool();
    else if constexpr (std::is_convertible_v<Item, std::string_view>)
        return std::string_view(item).empty();
    else if constexpr (std::is_constructible_v<bool, Item>)
        return !static_cast<bool>(item);
    else
        return false;
}

template <class List, class Item>
int Util::arrayRemove(List& list, const Item& item) {
    if (isNothing(item))
        return -1;
    int index = 0;
    for (auto element = list.begin(); element != list.end(); ++element, ++index) {
        if (*element == item) {
            list.erase(element);
            return index;
        }
    }
    return -1;
}

} // namespace zqf
