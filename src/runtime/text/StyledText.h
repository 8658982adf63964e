#pragma once

#include "runtime/text/TextFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// UTF-16 text cut into runs of one complete format each. Ranges are half-open and must lie within the text.
class StyledText {
public:
    struct Run {
        size_t end;
        TextFormat format;
    };

    /// Reads the HTML subset of text fields; what the markup leaves open comes from `base`.
    static StyledText fromHtml(std::string_view html, const TextFormat& base);

    const std::u16string& units() const { return units_; }
    const std::vector<Run>& runs() const { return runs_; }
    size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }

    /// The text must not be empty; an index past its end gives the last character's format.
    const TextFormat& formatAt(size_t index) const;
    TextFormat commonFormat(size_t begin, size_t end) const;

    void append(std::u16string_view text, const TextFormat& format);
    void replace(size_t begin, size_t end, std::u16string_view text, const TextFormat& format);
    void applyFormat(size_t begin, size_t end, const TextFormat& changes);

private:
    void appendRange(const StyledText& source, size_t begin, size_t end, const TextFormat& changes = {});

    std::u16string units_;
    std::vector<Run> runs_;
};

} // namespace runtime
