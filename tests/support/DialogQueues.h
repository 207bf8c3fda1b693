// Dialogs answered from queues in window tests, through the replaceable
// dialog functions: each call takes the next answer, and an empty queue
// answers as a user who cancels (or, for a message box, presses Ok).
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Dialogs.h"

namespace testing_support {

// The next answer of a dialog, or a cancel when none is left.
template <typename T>
std::optional<T> TakeAnswer(std::deque<std::optional<T>>& answers) {
    std::optional<T> answer;
    if (!answers.empty()) {
        answer.swap(answers.front());
        answers.pop_front();
    }
    return answer;
}

// An open dialog answered from `answers` (an empty entry cancels); each
// request is kept in `requests` where one is given.
inline platform::OpenFileFunction QueuedOpenDialog(std::deque<std::optional<QString>>& answers,
                                                   std::vector<platform::OpenFileRequest>* requests = nullptr) {
    return [&answers, requests](QWidget*, const platform::OpenFileRequest& request) {
        if (requests) requests->push_back(request);
        return TakeAnswer(answers);
    };
}

// A message box answered from `answers`, Ok once they are used up; each
// request is kept in `shown`.
inline platform::MessageBoxFunction QueuedMessageBox(std::vector<platform::MessageBoxRequest>& shown,
                                                     std::deque<platform::MessageAnswer>& answers) {
    return [&shown, &answers](QWidget*, const platform::MessageBoxRequest& request) {
        shown.push_back(request);
        if (answers.empty()) return platform::MessageAnswer::Ok;
        const platform::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    };
}

}  // namespace testing_support
