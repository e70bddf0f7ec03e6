#pragma once

// Enters the compressor, leveler and automix editors in the view registry.
void RegisterDynamicsViews();
