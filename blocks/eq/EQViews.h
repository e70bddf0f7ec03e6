#pragma once
// Makes the equaliser editors' page classes known to the editor tab bars (once; later calls do
// nothing).
void RegisterEQViews();
