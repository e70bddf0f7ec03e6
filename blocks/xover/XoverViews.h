#pragma once
// Makes the crossover editor's page class known to the editor tab bars (once; later calls do
// nothing).
void RegisterXoverViews();
