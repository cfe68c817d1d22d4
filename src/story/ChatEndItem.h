#pragma once
#include <string>

// What a dialogue reports to whoever started it: the paragraph, the answer chosen (empty when none),
// the paragraph that answer leads to ("0" when it ends the dialogue), and whether this is the end. The
// dialogue windows reuse one record for every report, so a callback reads it before the next one.
struct ChatEndItem {
    // Back to the values of a new record; returns the record.
    ChatEndItem& Clear() {
        ChatId.clear();
        AnswerID.clear();
        AnswerChatID.clear();
        IsLast = false;
        return *this;
    }

    std::string ChatId;
    std::string AnswerID;
    std::string AnswerChatID;
    bool IsLast = false;
};
