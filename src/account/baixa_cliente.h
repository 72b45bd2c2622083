#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The settlement of one receivable of the customer account: in full, in part (the remainder a
// new receivable), with a discount, or by extending its due date. Everything it writes to the
// shop's database (the cash row, the entry, the card instalments and fees, the remainder, the
// log) is one unit of work; the receipt row goes to the machine's scratch table afterwards.

// A payment form as the settlement and the renegotiation read it.
struct FormaPagamentoConta
{
    QString descricao, clienteConta;
    int dias = 0;
    double administracao = 0; // fee in percent
    int qtdeDiv = 0;
    std::array<int, 6> prazos{}; // p1..p6, days after the due date of each split instalment
};
std::optional<FormaPagamentoConta> LerFormaPagamentoConta(Connection& conexao, const QString& descricao);

// Money kept to the cent: sums and differences of amounts never drift through binary fractions.
double Centavos(double valor);
// The SQL number of an amount, "." decimal, 2 places.
QString NumeroSqlConta(double valor);
// The SQL date of a day, quoted; "null" for none.
QString DataSqlConta(const QDate& dia);
// An amount as the account prints it: thousands points, decimal comma, 2 places.
QString DinheiroConta(double valor);

// The amount due today: the fine once and the interest per day overdue, for an entry past its
// due date and past the customer's grace days (none when zero).
double ValorAtualizadoEntrada(double valor, const QDate& vencimento, const QDate& hoje, double multa,
                              double juros, int diasCarencia);

// The document base of a settlement: the document up to its first "-F".
QString BaseDocumentoBaixa(const QString& documento);

// The program's clock: the database server's moment, read now (the moment last read when the
// server does not answer, this machine's before any reading). Its date is DataHoje(), the today of the balance panel and the arrears check;
// the settlement, the statement and the receipts are dated by it too.
QDateTime AgoraConta();

// Who settles and where, with the settings the writing reads.
struct ContextoConta
{
    QString fantasia, operador, usuario, maquina, empresaLocal;
    QString contaVenda;           // VendaContaCliente
    bool cartaoPrincipal = false; // CartaoPrincipal set: card-fee rows written
    bool valorCheio = false;      // "vidaclientebaixacartaovalorcheio"
    QDate hoje;
    QDateTime agora;
};

// One row of the machine's receipt table (temprecpag) that the receipts print.
struct LinhaRecibo
{
    QString documento;
    QDate emissao, vencimento;
    double valor = 0;
    QString tipo; // "NORMAL", "DISTRIBUIDO" or "DISTRIBUIDOR"
};

struct BaixaCliente
{
    ContextoConta contexto;
    QString recno;
    double valorRecebido = 0;
    double desconto = 0;
    double valorAtualizado = 0; // the amount due today, full precision
    QDate dataPagamento;        // invalid: none (extension)
    QDate novoVencimento;       // valid and different from the entry's: extension mode
    bool prorrogacao = false;
    QString forma, referencia;
    int qtde = 1;
    // The remainder of a partial payment.
    QString formaDiferenca;
    QDate dataDiferenca;
};

enum class CasoBaixa { Desconto, Prorrogacao, Total, Parcial };
CasoBaixa EscolherCasoBaixa(const BaixaCliente& b);

struct ResultadoBaixa
{
    QString recusa; // the message shown when nothing was written
    CasoBaixa caso = CasoBaixa::Total;
    double diferenca = 0;            // the remainder written as a receivable in a partial payment
    QString documentoDiferenca;      // and its document: the base text (document + "D"), 20 characters
    std::vector<LinhaRecibo> recibo; // the receipt rows, written after the unit
};

// Checks the settlement, then writes it in one unit of work. A refused settlement (blank or
// unknown payment form, instalments below 1, a received value of zero with a payment date, a
// payment date after today, no deposit account, an entry already settled by another
// workstation) writes nothing and says why. A failure of the server undoes it all and passes
// on as SqlError.
ResultadoBaixa ExecutarBaixaCliente(Connection& conexao, const BaixaCliente& b);

// Writes the receipt rows to the machine's scratch table (temprecpag<machine>), after emptying it.
void GravarLinhasRecibo(Connection& tmp, const QString& maquina, const std::vector<LinhaRecibo>& linhas);
// The receipt rows of the machine's scratch table, as the receipts print them: by due date.
std::vector<LinhaRecibo> LerLinhasRecibo(Connection& tmp, const QString& maquina);

// The cash row of an amount received, in the shape of the cash register's manual entries.
void LancarRecebimentoConta(Connection& conexao, const ContextoConta& c, const QString& documento,
                            double valor, const QString& forma);

// The entry of `recpag` a settlement starts from, read under a row lock.
struct EntradaConta
{
    QString recno, empresa, custoPrincipal, custoSecundario, historico, documento, forma, tipo;
    QDate vencimento, emissao;
    double valor = 0;
    bool documentoNulo = false; // the column holds null (documento reads empty)
    // The server's date and time when the entry was read (and locked): the settlement's log rows
    // are dated by it, with no clock read of their own.
    QDateTime lidaEm;
    bool aberta() const { return tipo == "2" || tipo == "8"; }
};
std::optional<EntradaConta> LerEntradaConta(Connection& conexao, const QString& recno);

// The refusal of an entry another workstation has settled or removed meanwhile.
QString RecusaEntradaFechada();

// The discount typed in the settlement panel, checked as the box is left and again when the
// settlement runs: a discount above 0 needs the right to grant one ("vidabaixareceberdesconto"),
// is never negative, needs a discount limit (the larger of the shop's and the user's percentage)
// and stays within that percentage of the entry's amount, to the cent. Empty when accepted,
// otherwise the refusal after the user's name.
QString RecusaDescontoBaixa(double desconto, double previsto, bool direito, double limitePercentual);
