/*
 * Edits formatted text by rebuilding it. A run stores just its exclusive end and begins where the
 * one before it ends, so the order of runs carries meaning. Replacing and reformatting copy the
 * kept ranges into a fresh text and move that over the old one. All of it passes through `append`,
 * which drops empty pieces and merges equal neighbours.
 */
#include "runtime/text/StyledText.h"

#include <algorithm>

namespace runtime {

const TextFormat& StyledText::formatAt(size_t index) const {
    // Finds the first run whose end lies beyond the index: with ends 3 and 5, index 3 belongs to
    // the second run.
    const auto run = std::ranges::upper_bound(runs_, index, {}, &Run::end);
    return run == runs_.end() ? runs_.back().format : run->format;
}

TextFormat StyledText::commonFormat(size_t begin, size_t end) const {
    TextFormat common = formatAt(begin);
    size_t runBegin = 0;
    for (const Run& run : runs_) {
        // The run holding `begin` is already in `common`, so just those starting later inside the
        // range are compared.
        if (runBegin > begin && runBegin < end)
            common.keepCommon(run.format);
        runBegin = run.end;
    }
    return common;
}

void StyledText::append(std::u16string_view text, const TextFormat& format) {
    if (text.empty())
        return;
    units_ += text;
    if (!runs_.empty() && runs_.back().format == format)
        runs_.back().end = size();
    else
        runs_.push_back({size(), format});
}

void StyledText::replace(size_t begin, size_t end, std::u16string_view text, const TextFormat& format) {
    StyledText result;
    result.appendRange(*this, 0, begin);
    result.append(text, format);
    result.appendRange(*this, end, size());
    *this = std::move(result);
}

void StyledText::applyFormat(size_t begin, size_t end, const TextFormat& changes) {
    StyledText result;
    result.appendRange(*this, 0, begin);
    result.appendRange(*this, begin, end, changes);
    result.appendRange(*this, end, size());
    *this = std::move(result);
}

void StyledText::appendRange(const StyledText& source, size_t begin, size_t end, const TextFormat& changes) {
    for (const Run& run : source.runs_) {
        const size_t stop = std::min(run.end, end);
        // Skips runs before the range and, once `begin` has reached `end`, those after it.
        if (stop <= begin)
            continue;
        TextFormat format = run.format;
        format.apply(changes);
        append(std::u16string_view(source.units_).substr(begin, stop - begin), format);
        begin = stop;
    }
}

} // namespace runtime
