#pragma once
#include "CBlockView.h"
#include "LevelViewSupport.h"

#include <array>
#include <utility>

class CFaderCtrl;
class CNotifySpinButton;
class QGroupBox;
class QPushButton;

// What the fader, group-trim and trim pages share: a strip per channel, 55 pixels apart, with a
// group box captioned with the channel's name, a fader, its value button and its spin. The
// strips edit one level of the page's manager; a drag or a held spin is one undo step; the
// value button types the level into the value dialog. Once built, the strips follow the
// messages of the manager and of the document.
class CLevelStripView : public CBlockView
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;
    static constexpr int kPitch = 55;
    static constexpr int kFirstRow = 14; // the top of every page's first row of controls

    struct Strip
    {
        QGroupBox* box = nullptr;
        CFaderCtrl* fader = nullptr;
        QPushButton* value = nullptr;
        CNotifySpinButton* spin = nullptr;
    };
    const Strip& StripAt(int channel) const { return m_strips[static_cast<std::size_t>(channel)]; }

    void OnInitialUpdate() override;

protected:
    // Where a page puts its strips: the top of the faders (the value button and spin 128 lower)
    // and the height of the boxes.
    struct Placement
    {
        int faderTop = kFirstRow;
        int boxHeight = 165;
    };
    CLevelStripView(QWidget* parent, const QString& formName, int minLevel, int maxLevel, Placement placement);

    QWidget* Form() const { return m_form; }
    bool IsBuilt() const { return m_built; }

    // --- what a page says of its manager ------------------------------------------------------
    virtual int ChannelCount() const = 0;
    virtual bool IsPresent(int channel) const = 0;
    virtual bool IsInputSide() const { return true; }
    // The bounds the faders may not pass; false: the whole range of the fader.
    virtual bool GetLimits(int*, int*) const { return false; }
    // The level the strips edit, and the texts of its value dialog (empty: the dialog's own).
    virtual LevelViews::LevelAccess Level() const = 0;
    virtual std::pair<QString, QString> DialogTexts() const { return {}; }

    // --- what a page adds ---------------------------------------------------------------------
    virtual void RefreshAll() = 0;
    // A strip's other controls, shown or not with it, at x.
    virtual void PlaceExtras(int, int, bool) {}
    // The labels right of the strips and the size of the form, for that many channels.
    virtual void PlaceLabels(int channels) = 0;
    // A drag or a held spin ended.
    virtual void OnReleased(int channel);
    // A fader drag ended (as OnReleased unless a page does more there than at its spins).
    virtual void OnFaderReleased(int channel) { OnReleased(channel); }

    void Layout();
    void RefreshNames(int channel);
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void RefreshLimits();
    void OnFaderChanging(int channel, int position);
    void OnSpin(int channel, int delta);
    void OnValueButton(int channel);

    QWidget* m_form;
    std::array<Strip, kColumns> m_strips;
    Placement m_placement;
    bool m_built = false;
};

// The strips of a page whose manager counts its channels, knows which of them are present and,
// for a block on either side, which side it is on.
template <class TManager>
class CLevelStripPage : public CLevelStripView
{
public:
    TManager* Manager() const { return GetManagerAs<TManager>(); }

protected:
    using CLevelStripView::CLevelStripView;
    int ChannelCount() const override { return Manager()->GetChannelCount(); }
    bool IsPresent(int channel) const override { return Manager()->IsChannelPresent(channel); }
    bool IsInputSide() const override
    {
        if constexpr (requires(const TManager& manager) { manager.IsInputSide(); }) {
            const TManager* manager = Manager();
            return manager && manager->IsInputSide();
        }
        return true;
    }
};
