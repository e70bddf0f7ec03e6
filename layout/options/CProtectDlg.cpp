/*
 * Protect dialog that edits one DWORD, word. Bits 8-15 hold the lock, and bits 16-24 hold the nine
 * key groups, group i at bit 16+i. Every click changes word at once, and ShowWord redraws the
 * controls from it, so "All keys" and the group boxes stay in step. OK reads all the controls once
 * more. The caller sets word before showing, and ShowWord first runs at first show.
 */
#include "CProtectDlg.h"

#include "CFormTabOrder.h"
#include "OnFirstShow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CProtectDlg::CProtectDlg(QWidget* parent)
    : QDialog(parent),
      m_unlock(new QRadioButton(tr("UNLOCK"), this)),
      m_lock(new QRadioButton(tr("LOCK"), this)),
      m_allKeys(new QCheckBox(tr("All keys"), this))
{
    setWindowTitle(tr("Protect"));
    // Titles and descriptions are indexed by key group, matching the bit order in word.
    const QString boxes[kKeyGroups] = {tr("UTILITY"), tr("PRESET"), tr("CHG PARAM"), tr("CURSOR"), tr("LOAD"),
                                       tr("INPUT"), tr("OUTPUT"), tr("SELECT"), tr("EFFECT KEY")};
    const QString descriptions[kKeyGroups] = {
        tr("Utility key"),
        tr("Preset key"),
        tr("Setting knob / Function ON/OFF key /  Input and Output channel selector keys"),
        tr("Screen shift keys"),
        tr("Preset memory selector keys"),
        tr("Input volume control / Input channel ON/OFF key"),
        tr("Output volume control / Output channel ON/OFF key"),
        tr("Input channel selector keys / Output channel selector keys / Microphone bus selector key "),
        tr("Effect key")};
    auto* group = new QGroupBox(tr("Protect Settings"), this);
    auto* grid = new QGridLayout(group);
    auto* lockRow = new QHBoxLayout;
    lockRow->addWidget(m_unlock);
    lockRow->addWidget(m_lock);
    lockRow->addStretch();
    lockRow->addWidget(m_allKeys);
    grid->addLayout(lockRow, 0, 0, 1, 2);
    for (int i = 0; i < kKeyGroups; ++i) {
        auto* box = new QCheckBox(boxes[i], group);
        m_keys[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i + 1, 0);
        grid->addWidget(new QLabel(descriptions[i], group), i + 1, 1);
        // The whole word is rebuilt and redrawn, so "All keys" follows the boxes. For example,
        // ticking the last unticked group brings bits 16 up to exactly 0x1FF and ticks "All keys".
        connect(box, &QCheckBox::clicked, this, [this] {
            ReadControls();
            ShowWord();
        });
    }
    // Both radio buttons share this handler. It sets the lock byte to 1 or 0 and keeps every other
    // bit.
    auto lockClicked = [this] { word = (word & ~0x0000FF00u) | (m_lock->isChecked() ? 0x100u : 0u); };
    connect(m_unlock, &QRadioButton::clicked, this, lockClicked);
    connect(m_lock, &QRadioButton::clicked, this, lockClicked);
    connect(m_allKeys, &QCheckBox::clicked, this, [this](bool checked) {
        // Keeps bits 0-15 and sets all nine group bits or clears them. ShowWord then ticks or
        // unticks each group box.
        word = (word & 0x0000FFFFu) | (checked ? kAllKeys << 16 : 0u);
        ShowWord();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CProtectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CProtectDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // The key groups first, then the lock and "All keys", as the template lists them.
    std::vector<CTabStop> stops;
    for (int i = 0; i < kKeyGroups; ++i)
        stops.push_back({10000 + i, m_keys[static_cast<std::size_t>(i)]});
    stops.insert(stops.end(), {{2580, m_unlock},
                               {2581, m_lock},
                               {2219, m_allKeys},
                               {1, buttons->button(QDialogButtonBox::Ok)},
                               {2, buttons->button(QDialogButtonBox::Cancel)}});
    CFormTabOrder::Set(this, stops);
    OnFirstShow(this, [this] { ShowWord(); });
}

void CProtectDlg::ShowWord()
{
    // Any nonzero value in bits 8-15 counts as locked.
    const bool locked = ((word >> 8) & 0xFF) != 0;
    m_lock->setChecked(locked);
    m_unlock->setChecked(!locked);
    for (int i = 0; i < kKeyGroups; ++i)
        KeyBox(i)->setChecked((word >> (16 + i)) & 1u);
    // Compares every bit from 16 upward, so it is ticked only when exactly the nine group bits are
    // set.
    m_allKeys->setChecked((word >> 16) == kAllKeys);
}

void CProtectDlg::ReadControls()
{
    DWORD keys = 0;
    for (int i = 0; i < kKeyGroups; ++i)
        if (KeyBox(i)->isChecked())
            keys |= 1u << i;
    // Keeps bits 0-7 and writes the lock byte as 1 or 0, with the groups above it. For example,
    // lock on with groups 0 and 2 ticked gives (word & 0xFF) | 0x100 | 0x50000.
    word = (word & 0xFFu) | (m_lock->isChecked() ? 0x100u : 0u) | keys << 16;
}

void CProtectDlg::accept()
{
    // Rereads the controls so word matches what is shown, whatever the click handlers left in it.
    ReadControls();
    QDialog::accept();
}
