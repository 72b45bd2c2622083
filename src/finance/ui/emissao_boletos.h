#pragma once

#include "boleto/engine/tipos.h"

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;
class TZEDiBoleto;

// Issuing the boletos of receivables: the choices taken from the bank account, the titles built
// from this machine's boleto work table, the remittance's batch number and file name.

// The title kind of the account's collection modality ("1" simple ... any other: discounted).
TZEDiCaracTitulo CaracteristicaDaModalidade(const QString& modalidade);
TZEDiBoletoLayOut LayoutDoTexto(const QString& layout);
// The remittance file's name for a bank, batch and day.
QString NomeArquivoRemessa(int banco, qint64 lote, const QDate& dia);
// `nome` when no file of that name is in `pasta`; otherwise the first free name with "_2", "_3"
// ... before its extension.
QString NomeLivreDaRemessa(const QString& pasta, const QString& nome);
// Advances the account's batch number on the server in one statement; returns the new number.
qint64 AvancarLoteRemessa(Connection& conexao, const QString& conta);

// Writes the component's remittance into `pasta` under the account's next batch number, drawn in
// the same unit of work: a refused remittance or an unwritten file leaves no hole in the
// sequence. The titles written are marked as sent (`remessaboleto`) in that unit. A file already in
// the folder is never replaced: the name takes a free suffix, and a name the bank fixes itself that
// is taken refuses the remittance. Returns the file written.
QString GravarRemessaContas(Connection& rede, TZEDiBoleto& boleto, const QString& conta, const QString& pasta,
                            const QDate& dia);

// Leaves out of the component's titles those already sent to the bank (`remessaboleto`) for the
// account, numbering the rest again 1..n. Returns how many were left out.
int DeixarDeForaEnviados(Connection& rede, const QString& conta, TZEDiBoleto& boleto);

// Fills the component with the account's beneficiary and one title per row of the work table
// (`tabela` on `trabalho`), in table order; for a remittance, the titles already sent are left
// out. Returns the account, empty when the table is empty.
struct OpcoesTitulos
{
    QString instrucao;     // the free text for the bank
    bool fantasia = false; // the setting "boletofantasia"
    bool remessa = false;
    QDate hoje;
};
QString MontarTitulosBoleto(Connection& rede, Connection& trabalho, const QString& tabela,
                            TZEDiBoleto& boleto, const OpcoesTitulos& opcoes);

// Checks the receivables a screen lists (or the marked ones), numbers them, fills the work
// table and opens the boleto form. `sqlLista` is the screen's own listing statement. The
// organizer's payment page opens the form without the remittance option.
void GerarBoletoContasMarcadas(const QString& sqlLista, QWidget* chamador, bool mostrarLote = true);
// Issues the work table's titles: preview, PDF or remittance. Installed as the boleto form's
// issuing routine.
void EmitirBoletosContas(bool mostrarBoletos, bool gerarRemessa, bool salvarPdf, const QString& instrucao,
                         const QString& arquivoPdf);
