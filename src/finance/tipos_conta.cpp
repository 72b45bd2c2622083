/*
 * Holds the table that describes each kind of finance entry, together with the small rules that
 * classify entries by kind code or by auxiliary-document marker. The table is built once and
 * shared read-only; the two lookups walk it and hand out pointers into it. The other functions are
 * pure: they compare the text they are given and do not consult the table, so a new kind needs a
 * row there and a decision in each of them.
 */
#include "finance/tipos_conta.h"

#include "core/text/conversoes.h"

namespace {

using M = RegraBotao::Modo;
// The default rule is hidden with an empty right. These short names keep each row's run of button
// rules readable in the table.
constexpr RegraBotao Nao{};
constexpr RegraBotao Sim{M::Visivel, ""};
// Shown without asking for a right, hence the empty text.
constexpr RegraBotao R(const char* direito)
{
    return {M::ComDireito, direito};
}
// Differs from R in its mode only: the right also governs whether the button is enabled.
constexpr RegraBotao E(const char* direito)
{
    return {M::HabilitadoComDireito, direito};
}

constexpr const char* Fornecedor = "Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]";
constexpr const char* Cliente = "Cliente[F3] Func[F4] Reven[F5]";
constexpr const char* Comissionado = "Revenda [ F3 ] Funcionário [ F4 ]";
// Shared by the rows of kinds 2 and 5, so a change to this text reaches both.
constexpr const char* ValorReceber =
    " Você não tem Direito a Alterar o Valor a Receber, operação Abortada !!!";

} // namespace

// Each row is filled by position, in the field order of TipoConta. Many neighbours are plain
// texts, so two swapped values still compile and only show up as a wrong right or caption. For
// example, the four flags closing the row of kind "2" (true, true, false, true) mean days late
// shown, corrected value shown, payment columns not hidden, collection columns allowed. Rows
// follow the screen's order (1, 3, 2, 4, 8, 7, 5, 6), so a kind must be looked up by code, never
// by index.
const std::vector<TipoConta>& TiposConta()
{
    // clang-format off
    static const std::vector<TipoConta> tipos = {
        {"1", "Pagar", "CprVerPagar", "(recpag.tipo=1 or recpag.tipo='A')", "", 'D', "recpag.DataVencimento",
         0xEDD069, 0x97722F, 0xFFFFFF, "Conta Saque", Fornecedor, "Contas a Pagar", "Contas a Pagar => ",
         "pagar.txt", "valorprevisto", "CprIncluirPagar", "CprAlterarPagar", "CprExcluirPagar", "CprImprimirPagar",
         "Contas a Pagar,", "CprExcluirPagar", "CprMudaValorPagar",
         " Você não tem Direito a Alterar o Valor a Pagar, operação Abortada !!!", "",
         "cpralterarpagarnotafiscal", "cpralterartipolancamentopagar", "",
         E("CprAlterarPagar"), E("CprConciliarpagar"), Sim, Sim, R("cpralterarperdido"),
         R("financeirobaixamultipla"), Sim, Sim, R("CprratiarPagar"), R("CprDistribuirPagar"), Nao, Nao, Nao, Nao,
         Nao, Nao, Nao, true, false, false, false},
        {"3", "Pagas", "CprVerPago", "(recpag.tipo=3 or recpag.tipo='C')", "(hstconta.tipo=3 or hstconta.tipo='C')",
         'D', "recpag.DataPagamento", 0xE7AB63, 0x800000, 0xFFFFFF, "Conta Saque", Fornecedor, "Contas Pagas",
         "Contas Pagas => ", "pagas.txt", "valorreal", "CprIncluirPago", "CprAlterarPago", "CprExcluirPago",
         "CprImprimirPago", "Contas Pagas,", "CprExcluirPago", "CprMudaValorPago",
         " Você não tem Direito a Alterar o Valor de um Evento já Pago, operação Abortada !!!", "",
         "cpralterarpagonotafiscal", "cpralterartipolancamentopago", "",
         E("CprAlterarPago"), E("CprConciliarPago"), R("CprVerHistorico"), Nao, Nao, Nao, Nao, Sim,
         R("CprratiarPago"), R("CprDistribuirPago"), Nao, Nao, Nao, Nao, Nao, Nao, Nao, false, false, false, false},
        {"2", "Receber", "CprVerReceber", "(recpag.tipo='2' or recpag.tipo='B')", "", 'R', "recpag.DataVencimento",
         0xFFFFC6, 0x000080, 0xFFFFFF, "Conta Depósito", Cliente, "Contas a Receber", "Contas a Receber => ",
         "receber.txt", "valorprevisto", "CprIncluirReceber", "CprAlterarReceber", "CprExcluirReceber",
         "CprImprimirReceber", "Contas a Receber,", "CprExcluirReceber", "CprMudaValorReceber", ValorReceber, "",
         "cpralterarrecebernotafiscal", "cpralterartipolancamentoreceber", "cpralterarreceberprotocolo",
         E("CprAlterarReceber"), E("CprConciliarreceber"), Sim, Sim, Nao, R("financeirobaixamultipla"), Sim, Sim,
         R("CprratiarReceber"), R("CprDistribuirReceber"), R("cpraemitirnfes"), Sim, R("cpralterarperdido"), Sim,
         R("cprcomissaoreceber"), Nao, Nao, true, true, false, true},
        {"4", "Recebido", "CprVerRecebido", "(recpag.tipo=4 or recpag.tipo='D')",
         "(hstconta.tipo=4 or hstconta.tipo='D')", 'R', "recpag.DataPagamento", 0xFFD6C1, 0x000080, 0xFFFFFF,
         "Conta Depósito", Cliente, "Contas Recebidas", "Contas Recebidas => ", "recebido.txt", "valorreal",
         "CprIncluirRecebido", "CprAlterarRecebido", "CprExcluirRecebido", "CprImprimirRecebido",
         "Contas Recebidas,", "CprExcluirRecebido", "CprMudaValorRecebido",
         " Você não tem Direito a Alterar o Valor de um evento já Recebido, operação Abortada !!!",
         "CprMudaValorRecebido", "cpralterarrecebebidonotafiscal", "cpralterartipolancamentorecebido",
         "cpralterarrecebidoprotocolo", E("CprAlterarRecebido"), E("CprConciliarRecebido"), R("CprVerHistorico"),
         Sim, Nao, Nao, Sim, Sim, R("CprratiarRecebido"), R("CprDistribuirRecebido"), R("cpraemitirnfes"), Nao, Nao,
         Sim, R("cprcomissaorecebido"), Nao, Nao, false, false, false, true},
        {"8", "Perdido", "CprVerPerdido", "(recpag.tipo=8 or recpag.tipo='P')", "", 'R', "recpag.DataPagamento",
         0xC3C3C3, 0x000000, 0xFFFFFF, "Conta Depósito", Cliente, "Contas não Recebidas",
         "Contas não Recebidas => ", "perdido.txt", "valorprevisto", "CprIncluirPerdido", "CprAlterarPerdido",
         "CprExcluirPerdido", "CprImprimirPerdido", "Fundos Perdidos,", "CprExcluirPerdido", "", "", "", "", "", "",
         R("CprAlterarPerdido"), R("CprConciliarperdido"), Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao,
         Nao, Nao, R("cpralterarperdido"), Nao, true, true, false, false},
        {"7", "Não Pagar", "CprVerPerdido", "(recpag.tipo=7)", "", 'A', "recpag.DataVencimento", 0xC3C3C3,
         0xFFBE7D, 0x000000, "Conta Depósito", Cliente, "Contas não Pagas", "", "", "valorprevisto", "", "", "",
         "CprImprimirPerdido", "", "", "", "", "", "", "", "", Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao,
         Nao, Nao, Nao, Nao, Nao, R("cpralterarperdido"), true, true, true, false},
        {"5", "Comiss Pagar", "cprvercomissaopagar", "(recpag.tipo=5 or recpag.tipo='X')", "", 'D',
         "recpag.DataVencimento", 0xFFF0F0, 0x800000, 0xFFFFFF, "Conta Saque", Comissionado, "Comissões a Pagar",
         "Comissões a Pagar => ", "pagar.txt", "valorprevisto", "CprIncluirComissaoPagar",
         "CprAlterarComissaoPagar", "CprExcluirComissaoPagar", "CprImprimirComissaoPagar", "Comissão a Pagar,",
         "CprExcluirComissaoPagar", "CprComissaoPagarAlteraValor", ValorReceber, "",
         "cpralterarcomissaopagarnotafiscal", "cpralterartipolancamentocomissaopagar", "",
         E("CprAlterarComissaoPagar"), E("CprConciliarPagar"), Nao, Sim, Nao, R("financeirobaixamultipla"), Nao,
         Sim, R("cprratiarcomissaopagar"), Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, true, false, false, false},
        {"6", "Comiss Paga", "cprvercomissaopagas", "(recpag.tipo=6 or recpag.tipo='Y')",
         "(hstconta.tipo=6 or hstconta.tipo='Y')", 'D', "recpag.DataPagamento", 0xAE7D9F, 0x6F006F, 0xFFFFFF,
         "Conta Saque", Comissionado, "Comissões Pagas", "Comissões Pagas => ", "comissaopaga.txt", "valorreal",
         "cprincluircomissaopagas", "cpralterarcomissaopagas", "cprexcluircomissaopagas",
         "cprimprimircomissaopagas", "Comissões Pagas,", "CprExcluirComissaoPagas", "", "",
         "CprComissaoPagasAlteraValor", "cpralterarcomissaopaganotafiscal",
         "cpralterartipolancamentocomissaopagas", "", E("cpralterarcomissaopagas"),
         E("cprconciliarcomissaopagas"), R("CprVerHistorico"), Nao, Nao, Nao, Nao, Sim,
         R("cprratiarcomissaopagas"), Nao, Nao, Nao, Nao, Nao, Nao, Nao, Nao, false, false, false, false},
    };
    // clang-format on
    return tipos;
}

// The pointer leads into the static table, so it stays valid and must not be deleted. Only the
// digit codes match: "A", which the SQL condition of kind 1 also accepts, gives null, and callers
// have to be ready for that.
const TipoConta* TipoContaDoCodigo(const QString& codigo)
{
    for (const TipoConta& t : TiposConta())
        if (codigo == QLatin1String(t.codigo))
            return &t;
    return nullptr;
}

const TipoConta* TipoContaDoItem(const QString& item)
{
    // The item texts carry accents ("Não Pagar"), so they are decoded as UTF-8 before the
    // comparison; the codes above are plain digits and need no such step.
    for (const TipoConta& t : TiposConta())
        if (item == QString::fromUtf8(t.item))
            return &t;
    return nullptr;
}

int FamiliaTipo(const QString& codigo)
{
    if (codigo == "1" || codigo == "3")
        return 1;
    if (codigo == "2" || codigo == "4" || codigo == "8")
        return 2;
    if (codigo == "5" || codigo == "6")
        return 3;
    // Kind 7 and every unlisted code share this 0, so two equal results of 0 do not put two codes
    // in the same family.
    return 0;
}

QString TipoPeloPagamento(const QString& tipo, double valorReal)
{
    // The change is not always reversible: a kind 8 entry with 150 paid becomes 4, and clearing
    // that value to 0 then gives 2, not 8.
    if (valorReal > 0) {
        if (tipo == "1")
            return "3";
        if (tipo == "2" || tipo == "8")
            return "4";
        if (tipo == "5")
            return "6";
    } else if (valorReal == 0) {
        if (tipo == "3")
            return "1";
        if (tipo == "4")
            return "2";
        if (tipo == "6")
            return "5";
    }
    // Reached by kinds that already agree with the value, by kinds without a counterpart such as
    // 7, and by a negative value, which enters neither branch.
    return tipo;
}

QString TipoParteRateio(const QString& tipo)
{
    if (tipo == "1" || tipo == "3")
        return "3";
    if (tipo == "2" || tipo == "4")
        return "4";
    if (tipo == "5" || tipo == "6")
        return "6";
    // Kind 8 stays 8 here, whereas TipoPeloPagamento moves it to 4 once a value is paid.
    return tipo;
}

QString TipoAssociado(const QString& tipo)
{
    // Applying it twice returns the starting kind only for 3 and 4; "1" gives "3" and then "4".
    return tipo == "3" ? "4" : "3";
}

bool DocumentoVinculado(const QString& auxiliar)
{
    // The three marker tests are case-sensitive and do not trim, so text with leading blanks has
    // to be trimmed by the caller first, as RecusaOrdemServico does.
    return auxiliar.startsWith("DOC");
}

bool RateioAutomatico(const QString& auxiliar)
{
    return auxiliar.startsWith("RTA");
}

bool Rateio(const QString& auxiliar)
{
    // "RTA15" satisfies this test and RateioAutomatico, "RT15" only this one. Code that treats the
    // two differently must ask for the automatic form first.
    return auxiliar.startsWith("RT");
}

QString TextoDinheiro(double valor)
{
    return TextoFixo(valor, 2, 18);
}

QList<int> PercentuaisGradeContas(const QString& tipo, bool comEmpresa)
{
    // The shares go by position in the grid, and the list with the company has one more at the
    // front. The common part adds up to 82 with the company and 81 without it.
    QList<int> p = comEmpresa ? QList<int>{10, 20, 13, 7, 8, 8, 8, 8} : QList<int>{25, 13, 7, 9, 9, 9, 9};
    // The kind's extra columns are appended after the common ones, so their order matters too.
    // Kind 2 adds 14, for 96 with the company column and 95 without; kind 1 adds 9 or 12, for 91
    // or 93. Kind 7 matches no branch and keeps the common shares alone.
    if (tipo == "2" || tipo == "8")
        p << 4 << 4 << 6;
    else if (tipo == "1" || tipo == "5")
        p << (comEmpresa ? QList<int>{4, 5} : QList<int>{8, 4});
    else if (tipo == "3" || tipo == "4" || tipo == "6")
        p << (comEmpresa ? 4 : 12);
    return p;
}
