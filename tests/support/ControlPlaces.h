#pragma once
// Where the controls of a window stand, in the window's coordinates, step after step: what a
// window shows or hides by state moves nothing else, and the window keeps its size.
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class ControlPlaces
{
public:
    ControlPlaces(const QWidget* window, std::vector<std::pair<std::string, const QWidget*>> controls)
        : m_window(window), m_size(window->size()), m_controls(std::move(controls))
    {
    }

    // Each control in sight stands where it stood the first time it was seen.
    void Look(const std::string& step)
    {
        EXPECT_EQ(m_window->width(), m_size.width()) << "the window's width, " << step;
        EXPECT_EQ(m_window->height(), m_size.height()) << "the window's height, " << step;
        for (const auto& [name, control] : m_controls) {
            if (!control->isVisible())
                continue;
            const QPoint at = control->mapTo(m_window, QPoint());
            const std::string place = std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                                      std::to_string(control->width()) + "x" + std::to_string(control->height());
            const auto [first, isNew] = m_seen.emplace(name, std::make_pair(place, step));
            if (!isNew) {
                EXPECT_EQ(place, first->second.first) << name << " " << step << ", as " << first->second.second;
            }
        }
    }

private:
    const QWidget* m_window;
    QSize m_size;
    std::vector<std::pair<std::string, const QWidget*>> m_controls;
    // Each control's place and the step it was first seen at.
    std::map<std::string, std::pair<std::string, std::string>> m_seen;
};
