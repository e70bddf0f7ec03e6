#pragma once
#include <functional>

class QWidget;

// The release of a gesture (a fader drag, a held spin), held back while the owner answers one of
// its steps: the answer may open a window (the link's error window) that ends the gesture, and
// the step it answers still belongs to the gesture, whose undo step the release closes.
class CHeldRelease
{
public:
    // A step is out to the owner and not yet answered.
    bool IsAsking() const { return m_asking; }
    // Runs ask (the step's signal) and then a release that came meanwhile. False when the widget
    // went while the owner answered; nothing of it is touched then.
    bool Ask(QWidget* widget, const std::function<void()>& ask, const std::function<void()>& release);
    // Releases now, or once the step that is out has been answered.
    void Release(const std::function<void()>& release);

private:
    bool m_asking = false;
    bool m_releaseDue = false;
};
