#pragma once

#include "printing/printer_list.h"
#include "printing/raw_printer.h"

#include <QString>

// The shared raw printer of the global store (receipts, slips, drawer pulses).
TRAWPrinter& PrintDos();

// The position, in `ListaImpressoras()`, of the printer the reports print on before the
// last preview started printing, and the name of the default printer when it was last read.
extern QString& IndiceImpressoraAnterior;
extern QString& NomeImpressoraInicial;

// The printer the reports and previews print on now: the one selected last, else this
// user's default printer.
QString ImpressoraAtual();
// True when the printer can take a job now: the program's PDF printer, or a queue the scheduler
// still lists. A print to a queue that is gone would otherwise land on the default printer.
bool ImpressoraDisponivel(const QString& nome);
// Tells the user the pages did not go to the printer named.
void AvisarImpressaoNaoFeita(const QString& nome);
int PosicaoImpressoraAtual();
// The printer's place in the scheduler's list as it stands now (case ignored); -1 when it is not
// there. A list shown earlier may have gained or lost a queue meanwhile.
int PosicaoImpressora(const QString& nome);

// True when this machine has a printer; keeps the current position in IndiceImpressoraAnterior.
bool ExisteImpressoraSistema();
// The current printer's paper, in tenths of a millimetre, into LarguraPapel and AlturaPapel.
void LerTamanhoPapel();
void GuardarNomeImpressoraAtual();
// Makes the expected printer this user's default when it is not already.
void VerificarImpressoraPadrao(const QString& nomeEsperado);
// Makes the printer at position IndiceImpressora this user's default printer (the user's
// own printer options, never the machine's); a negative position does nothing. Throws
// std::runtime_error when the options cannot be written, std::out_of_range for a position
// past the list.
void DefinirImpressoraPadrao();
// Makes the named printer this user's default and the current one, its position in the list as it
// stands now into IndiceImpressora: a name read from a list a while ago stays the printer meant,
// where its old position may name another by now. Throws std::runtime_error as above.
void DefinirImpressoraPadrao(const QString& nome);
// Points the report printer and the raw printer at a printer, without changing the default.
void SelecionarImpressora(const QString& nome, int posicao);
// True when the name (trimmed, any case) is a printer of this machine; otherwise logs, and
// warns when `avisar` is "S" and the origin is not a tablet, terminal or pocket machine.
bool ExisteImpressora(const QString& nome, const QString& avisar, const QString& origem);
// Lets the user choose the printer, which becomes this user's default.
void EscolherImpressora();

// One call of a raw print job (modes "F" and "V" write a text file instead). A printer that
// cannot be opened or a job the scheduler refuses is told to the user and answers false.
bool ImpressaoDos(const QString& modo, const QString& linha, const QStringList& memo, bool mostrarMemo,
                  const QString& arquivo, bool abrir, bool fechar);
// Tells the user (and the activity log) that a raw job could not be printed, and why.
void AvisarFalhaImpressao(const TRAWPrinter& impressora);
// Chooses the printer of the next raw print: the given one, else the network or this
// machine's pre-bill printer.
void EscolherImpressoraDos(const QString& nome, const QString& parametro, const QString& tipo);
