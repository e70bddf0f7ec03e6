/*
 * Stands in for the memory questions by recording each question's text and answering from a queue
 * of scripted buttons.
 */
#pragma once
// Scripted answers to the memory questions.
#include "IMemoryPrompts.h"

#include <QString>

#include <deque>
#include <vector>

struct ScriptedMemoryPrompts final : IMemoryPrompts
{
    std::vector<QString> asked;
    std::deque<QMessageBox::StandardButton> answers; // Cancel once they run out

    QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon) override
    {
        // Every question is recorded, including those that fall back to Cancel.
        asked.push_back(text);
        if (answers.empty())
            return QMessageBox::Cancel;
        // Answers are used in the order they were queued, each only once.
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
