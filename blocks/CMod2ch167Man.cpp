/*
 * Registers the digital input card's manager and sets its tab view.
 */
#include "CMod2ch167Man.h"

IMPLEMENT_DYNAMIC(CMod2ch167Man, CModCardMan)

CMod2ch167Man::CMod2ch167Man(CDataMan* store, int) : CModCardMan(store)
{
    SetViewClass("CMod2ch167TabView");
}
