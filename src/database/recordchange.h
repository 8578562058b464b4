#pragma once
// What a change of the family's records did, handed back to the window that
// asked for it: done, refused before anything changed (with the box that
// tells the user why, which that window shows), or not done because a
// working file could not be written (the road guard reports that).

#include <optional>
#include <utility>

#include "platform/core/messagebox.h"

class [[nodiscard]] RecordChange {
public:
    // Written, or false when a working file could not be written.
    RecordChange(bool written = true) : m_written(written) {}
    // Refused before anything was changed.
    static RecordChange refused(MessageRequest why) {
        RecordChange change(false);
        change.m_refusal = std::move(why);
        return change;
    }

    bool ok() const { return m_written; }
    // Not done because a working file could not be written: the road stops.
    bool failed() const { return !m_written && !m_refusal; }
    explicit operator bool() const { return m_written; }
    const std::optional<MessageRequest>& refusal() const { return m_refusal; }

private:
    bool m_written;
    std::optional<MessageRequest> m_refusal;
};
