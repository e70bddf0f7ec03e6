#pragma once
#include <QWidget>

class CImageButton;

// The form of the "Mute All" bar: one large picture button over the whole bar. Every click
// flips it between released and pressed in and tells the main window its new state
// (UM_MUTEALL); the main window does nothing with it.
class CMuteAllView : public QWidget
{
    Q_OBJECT

public:
    explicit CMuteAllView(QWidget* parent = nullptr);
    ~CMuteAllView() override;

    CImageButton* Button() const { return m_button; }

    // The button's two pictures: a loudspeaker sending sound, and the same crossed out in red.
    // Silver is the transparent colour of both.
    static QImage SpeakerPicture(bool muted);
    static QColor MaskColour() { return QColor(192, 192, 192); }

private:
    void OnClicked(bool checked);

    CImageButton* m_button;
};
