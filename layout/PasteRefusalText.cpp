/*
 * Turns the outcome of a refused paste into one sentence in the user's language. RefusalSource
 * picks the untranslated text for the outcome and the target, and PasteRefusalText translates it
 * under the same "PasteRefusal" context that marked it.
 */
#include "PasteRefusalText.h"

#include <QCoreApplication>

namespace {

// Returns the untranslated source text, or null when the paste needs no message; unit selects the
// whole-unit wording where the two targets differ.
const char* RefusalSource(PasteResult result, bool unit)
{
    switch (result) {
    case PasteResult::Done:
    case PasteResult::Cancelled:
        return nullptr;
    // Only NoData and Damaged word the unit and block cases apart; every other refusal reads the
    // same for both targets.
    case PasteResult::NoData:
        return unit ? QT_TRANSLATE_NOOP("PasteRefusal", "The clipboard holds no unit. Copy a unit first.")
                    : QT_TRANSLATE_NOOP("PasteRefusal", "The clipboard holds no block settings. Copy a block first.");
    case PasteResult::Damaged:
        return unit ? QT_TRANSLATE_NOOP("PasteRefusal",
                                        "The unit on the clipboard is damaged or comes from a newer program. "
                                        "Nothing was pasted.")
                    : QT_TRANSLATE_NOOP("PasteRefusal",
                                        "The block settings on the clipboard are damaged. Nothing was pasted.");
    case PasteResult::Mismatch:
        return QT_TRANSLATE_NOOP("PasteRefusal", "The settings on the clipboard belong to another kind of block and "
                                                 "do not fit this one. Nothing was pasted.");
    case PasteResult::NotEditable:
        return QT_TRANSLATE_NOOP("PasteRefusal", "Nothing can be pasted while a stored memory is shown or while the "
                                                 "unit is connected but not on line.");
    case PasteResult::Protected:
        return QT_TRANSLATE_NOOP("PasteRefusal",
                                 "This block is write-protected above your user level. Nothing was pasted.");
    case PasteResult::NotPermitted:
        return QT_TRANSLATE_NOOP("PasteRefusal", "Your user level does not allow changing the unit configuration. "
                                                 "Nothing was pasted.");
    case PasteResult::Online:
        return QT_TRANSLATE_NOOP("PasteRefusal", "A unit cannot be pasted while connected. Disconnect first.");
    }
    // Reached only for a value outside the listed outcomes, which then gets no message.
    return nullptr;
}

} // namespace

QString PasteRefusalText(PasteResult result, PasteTarget target)
{
    const char* source = RefusalSource(result, target == PasteTarget::Unit);
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the translation happens
    // here, and a null source gives an empty QString.
    return source ? QCoreApplication::translate("PasteRefusal", source) : QString();
}
