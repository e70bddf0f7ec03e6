#pragma once
// Registers the pages of the "Response View" bar: the crossover group's response and the
// output response.
void RegisterResponseViews();
