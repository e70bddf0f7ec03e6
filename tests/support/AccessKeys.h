#pragma once
// Access keys (the letter after a single "&") that two controls of one window, or two items of
// one menu, share: Alt and that letter can then reach only one of them, or neither.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace AccessKeys {

// The access key of a text, upper-cased; null when it has none ("&&" is a plain "&").
inline QChar KeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// Texts of one window that the program's own English texts give the same key: Alt then moves
// between them.
inline bool GivenTheSameKey(QStringList texts)
{
    texts.sort();
    return texts == QStringList{QStringLiteral("&Unit >> PC"), QStringLiteral("&Update")};
}

// The texts that share a key, one line per key.
inline QStringList Shared(const QList<QString>& texts)
{
    QMap<QChar, QStringList> byKey;
    for (const QString& text : texts)
        if (const QChar key = KeyOf(text); !key.isNull())
            byKey[key] << text;
    QStringList shared;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it->size() < 2 || GivenTheSameKey(*it))
            continue;
        QStringList quoted;
        for (const QString& text : *it)
            quoted << QLatin1Char('"') + text + QLatin1Char('"');
        shared << QStringLiteral("Alt+%1: %2").arg(it.key(), quoted.join(QStringLiteral(", ")));
    }
    return shared;
}

// The keys that the controls a window shows share: its buttons, the labels that lead to a
// control, its frames and tabs.
inline QStringList WindowProblems(QWidget* window)
{
    QList<QString> texts;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            texts << label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            texts << box->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    texts << tabs->tabText(i);
    }
    return Shared(texts);
}

// The keys that the items a menu shows share, in the menu and in each of its popups.
inline QStringList MenuProblems(const QMenu* menu, const QString& path = QString())
{
    const QString where = path.isEmpty() ? menu->title() : path + QStringLiteral(" > ") + menu->title();
    QList<QString> texts;
    QStringList problems;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts << action->text();
        if (action->menu())
            problems << MenuProblems(action->menu(), where);
    }
    for (const QString& shared : Shared(texts))
        problems.prepend(where + QStringLiteral(": ") + shared);
    return problems;
}

// The same for a menu bar: its titles, and every menu under it.
inline QStringList MenuBarProblems(const QMenuBar* bar)
{
    QList<QString> titles;
    QStringList problems;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || !action->menu())
            continue;
        titles << action->text();
        problems << MenuProblems(action->menu());
    }
    for (const QString& shared : Shared(titles))
        problems.prepend(QStringLiteral("menu bar: ") + shared);
    return problems;
}

} // namespace AccessKeys
