#include "CMiraStatusBar.h"

#include "CMiraDoc.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <iterator>

// The lamp pane: "TX" and "RX" greyed without a link, black while linked, lit while sending
// or receiving. The lamps change several times a poll: each of the five pictures is drawn
// once and then only copied to the screen.
class CCommLampPane : public QWidget
{
public:
    explicit CCommLampPane(QWidget* parent) : QWidget(parent)
    {
        setFixedWidth(kWidth);
        // The pictures carry the status bar's background: a repaint draws the pane alone,
        // not the bar behind it as well.
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_repaintDue.setSingleShot(true);
        m_repaintDue.setInterval(0);
        QObject::connect(&m_repaintDue, &QTimer::timeout, this, [this] { ShowTurn(); });
    }

    void SetDocument(CMiraDoc* document) { m_document = document; }

    int Image() const { return m_document ? m_document->GetCommLamp().ImageIndex() : 0; }

    // The lamps changed: repainted, where they differ from those on the screen, once for all
    // the changes of one turn of the event loop. On line that is up to a hundred times a second: a zero-time
    // timer costs the loop nothing, where update() would post an event and wake the loop
    // through its wake-up descriptor every time.
    void Refresh()
    {
        m_litSincePaint |= LitOf(Image());
        if (isVisible() && !m_repaintDue.isActive())
            m_repaintDue.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_shown = ImageToShow();
        m_litSincePaint = 0;
        const qreal ratio = devicePixelRatioF();
        QPixmap& picture = m_pictures[std::clamp(m_shown, 0, kImages - 1)];
        if (picture.isNull() || picture.devicePixelRatio() != ratio || picture.size() != size() * ratio)
            picture = DrawPicture(m_shown, ratio);
        QPainter(this).drawPixmap(0, 0, picture);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
            std::fill(std::begin(m_pictures), std::end(m_pictures), QPixmap());
        QWidget::changeEvent(event);
    }

private:
    static constexpr int kImages = 5;
    static constexpr int kSending = 1;
    static constexpr int kReceiving = 2;

    static int LitOf(int image)
    {
        return (image == 3 || image == 4 ? kSending : 0) | (image == 2 || image == 4 ? kReceiving : 0);
    }
    static int ImageOf(int lit)
    {
        constexpr int images[] = {1, 3, 2, 4}; // idle, sending, receiving, both
        return images[lit & 3];
    }

    // A lamp lit since the last turn is shown once even when it went out before the loop
    // turned: a wait loop turns it only every few tens of milliseconds, and a resend's flash
    // would otherwise never reach the screen.
    int ImageToShow() const
    {
        const int image = Image();
        return image == 0 ? 0 : ImageOf(LitOf(image) | m_litSincePaint);
    }

    void ShowTurn()
    {
        if (ImageToShow() != m_shown)
            repaint();
        m_litSincePaint = 0; // on the screen now, or already before
        // A flash shown after it went out: the lamps as they are follow on the next turn.
        if (Image() != m_shown && isVisible())
            m_repaintDue.start();
    }

    static constexpr int kWidth = 40; // the pane is as wide as its picture

    QPixmap DrawPicture(int image, qreal ratio) const
    {
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(0, 0), size()), palette().brush(QPalette::Window));
        painter.setRenderHint(QPainter::Antialiasing);
        const bool linked = image > 0;
        const bool receiving = (LitOf(image) & kReceiving) != 0;
        const bool sending = (LitOf(image) & kSending) != 0;
        QFont font = painter.font();
        font.setPixelSize(8);
        font.setBold(true);
        painter.setFont(font);
        const int y = (height() - 12) / 2;
        DrawLamp(painter, QRect(2, y, 17, 12), QStringLiteral("TX"), linked, sending, QColor(230, 60, 40));
        DrawLamp(painter, QRect(21, y, 17, 12), QStringLiteral("RX"), linked, receiving, QColor(40, 190, 70));
        return picture;
    }

    void DrawLamp(QPainter& painter, const QRect& rect, const QString& text, bool linked, bool lit,
                  const QColor& litColour) const
    {
        const QColor frame = linked ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid);
        painter.setPen(frame);
        painter.setBrush(lit ? litColour : Qt::transparent);
        painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 2, 2);
        painter.setPen(lit ? QColor(Qt::white) : frame);
        painter.drawText(rect, Qt::AlignCenter, text);
    }

    CMiraDoc* m_document = nullptr;
    QPixmap m_pictures[kImages];
    int m_shown = -1;
    int m_litSincePaint = 0;
    QTimer m_repaintDue;
};

CMiraStatusBar::CMiraStatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_userPane(new QLabel(this)),
      m_editPane(new QLabel(tr("Edit"), this)),
      m_lampPane(new CCommLampPane(this))
{
    setObjectName(QStringLiteral("StatusBar"));
    m_userPane->setObjectName(QStringLiteral("UserPane"));
    m_editPane->setObjectName(QStringLiteral("EditPane"));
    m_lampPane->setObjectName(QStringLiteral("CommPane"));
    for (QLabel* pane : {m_userPane, m_editPane}) {
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Raised);
        pane->setContentsMargins(4, 0, 4, 0);
    }
    addPermanentWidget(m_userPane);
    addPermanentWidget(m_editPane);
    addPermanentWidget(m_lampPane);
    UpdatePanes();
}

void CMiraStatusBar::SetDocument(CMiraDoc* document)
{
    m_document = document;
    m_lampPane->SetDocument(document);
    if (document)
        document->GetCommLamp().SetDisplay(this);
    UpdatePanes();
}

QString CMiraStatusBar::UserPaneText() const
{
    if (!m_document)
        return QString();
    return m_document->GetUserLevel() >= 1 ? tr("Administrator") : tr("Operator");
}

bool CMiraStatusBar::IsEditPaneEnabled() const
{
    return m_document && m_document->IsBufferEdited();
}

void CMiraStatusBar::UpdatePanes()
{
    const QString user = UserPaneText();
    if (m_userPane->text() != user)
        m_userPane->setText(user);
    m_userPane->setVisible(m_document != nullptr);
    m_editPane->setVisible(m_document != nullptr);
    m_editPane->setEnabled(IsEditPaneEnabled());
}

int CMiraStatusBar::RefreshLamp()
{
    m_lampPane->Refresh();
    return 0;
}

int CMiraStatusBar::LampImage() const
{
    return m_lampPane->Image();
}
