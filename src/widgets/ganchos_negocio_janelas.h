#pragma once

// Puts the program's dialogs behind the business routines' hooks (the salespeople lookup of
// the counter and cash desk).
void InstalarGanchosNegocio();
