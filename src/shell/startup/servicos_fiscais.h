#pragma once

// What the fiscal layer needs of the program, as the program supplies it: its installation
// folder, its message window (the message also goes to the activity log) and its clock for the
// pauses of the tax authorities' services; and the cash desk's NFC-e receipt.
void InstalarServicosFiscais();
