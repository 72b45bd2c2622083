#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The payment layout of a counter sale, as the pre-sale panel holds it: cash, then up to three
// further forms, each with its amount, first date and number of instalments; the second form may
// instead carry a list of day offsets.
struct FormaPrevia
{
    QString forma;
    double valor = 0;
    QDate primeiraData; // invalid: blank
    int parcelas = 1;
};

struct LayoutPrevia
{
    QDate hoje;
    double totalBalcao = 0;      // items neither returned nor cancelled
    double creditoDevolucao = 0; // total of the returned items
    double desconto = 0;
    double pagamento1 = 0;             // cash
    std::array<FormaPrevia, 3> formas; // forms 2, 3 and 4
    bool listaDiasVisivel = false;     // the day list of form 2 is shown
    QList<int> listaDias;              // Pb1 .. Pb10 as typed (0 for blank)
    std::array<int, 7> parcelaDias{};  // Parcela1 .. Parcela7 of the settings; 0 is the default
    // The `dias` of a payment method in `formapag`; 0 when it is not there.
    std::function<int(const QString& forma)> diasForma;
};

// One row of the instalment work table (`temppagar` + the machine code).
struct ParcelaPrevia
{
    QDate vencimento;
    double valorPrevisto = 0;
    QDate pagamento;                 // invalid: open
    std::optional<double> valorReal; // set only on an instalment paid at once
    QString forma;
    QString documento; // "F" + two digits
    double valorOriginal = 0;
};

// Where the confirmation stopped: its message (after the user's name) and the control to refocus.
struct RecusaPrevia
{
    QString mensagem;
    QString controle;
};

// The checks of "&Fazer Prévia" that need no database nor release: the day list, the first dates,
// the numbers of instalments and that the amounts cover the bill. `quantidades` holds the three
// instalment edits as typed (0 for blank).
std::optional<RecusaPrevia> ConferirPrevia(const LayoutPrevia& layout, const std::array<int, 3>& quantidades);

// The day offset of instalment `i` (from 1): the setting for the first seven, 30 days apiece beyond.
int DiasParcela(const LayoutPrevia& layout, int i);

// The instalment plan of the layout, in the order the work table receives it.
QList<ParcelaPrevia> MontarPlanoPrevia(const LayoutPrevia& layout);

// The memo lines of the plan: "R$ 1.234,56 -  dd/mm/yyyy - F01 - FORMA".
QStringList LinhasPlanoPrevia(const QList<ParcelaPrevia>& plano, const QString& moeda = QStringLiteral("R$"));

// Empties this machine's instalment work table (creating it when missing) and writes the plan.
void GravarPlanoPrevia(const QList<ParcelaPrevia>& plano);
// The plan read back from the work table, in table order.
QList<ParcelaPrevia> LerPlanoPrevia();
// The work table's name: "temppagar" + the machine code.
QString TabelaPlanoPrevia();

// What "Fazer Prévia" leaves out when the amounts are spread: leaving one of the first three
// amounts gives the rest of the bill to the next ones, in the panel's order, never below zero.
// `campo` is the amount left (0 for the cash, 1, 2); the four amounts are updated in place.
void EspalharPagamentos(double total, double desconto, double devolucao, int campo,
                        std::array<double, 4>& pagamentos);
// What the bill leaves for amount `campo` (0 the cash): the counter total to the cent less the
// discount, the returns credit and the other three amounts, worked out exactly and never below zero.
double RestoPagamento(double total, double desconto, double devolucao,
                      const std::array<double, 4>& pagamentos, int campo);
