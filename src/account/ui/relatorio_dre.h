#pragma once

// Gives the income statement's template name its layout, once: the title row of `Zq01` as the
// column headings, the rows of `Zq02` below, on A4 landscape.
void RegistrarModeloDre();
