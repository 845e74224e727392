#pragma once

#include "widgets/MessageBoxes.h"

#include <QList>

// Records every message box the code under test shows and answers each with
// the button in answer, which a test may change at any time. Restores the
// real boxes when it goes out of scope.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer(answer)
    {
        MessageBoxes::setResponder([this](const MessageBoxes::Request &request) {
            boxes.append(request);
            return this->answer;
        });
    }
    ~MessageBoxRecorder() { MessageBoxes::setResponder({}); }

    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QMessageBox::StandardButton answer;
    QList<MessageBoxes::Request> boxes;
};
