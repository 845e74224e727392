#pragma once

#include "widgets/MessageBoxes.h"

#include <QList>

// Records every message box the code under test shows and answers each with
// a fixed button. Restores the real boxes when it goes out of scope.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        MessageBoxes::setResponder([this, answer](const MessageBoxes::Request &request) {
            boxes.append(request);
            return answer;
        });
    }
    ~MessageBoxRecorder() { MessageBoxes::setResponder({}); }

    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QList<MessageBoxes::Request> boxes;
};
