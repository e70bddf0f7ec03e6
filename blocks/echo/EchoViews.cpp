/*
 * Registers the echo editor page under the key "CEchoTabView".
 */
#include "EchoViews.h"

#include "CEchoView.h"
#include "CViewRegistry.h"

void RegisterEchoViews()
{
    CViewRegistry::RegisterPage<CEchoTabView>("CEchoTabView");
}
