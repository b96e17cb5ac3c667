// The pane's positions as restoring counts them: offsets into its text.
#pragma once

#include <cstddef>
#include <string>

#include "keyboard/core/edit_pane.h"

namespace vantrel {

struct PaneRange {
    std::size_t begin = 0, end = 0;
    bool Empty() const { return begin == end; }
};

inline PaneRange SelectionOf(EditPane& pane) {
    const auto start = static_cast<std::size_t>(pane.SelectionStart());
    return {start, start + static_cast<std::size_t>(pane.SelectionLength())};
}
inline std::size_t LengthOf(EditPane& pane) { return static_cast<std::size_t>(pane.TextLength()); }
inline std::u16string TextOf(EditPane& pane, std::size_t begin, std::size_t end) {
    return pane.Text(static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end));
}

}  // namespace vantrel
