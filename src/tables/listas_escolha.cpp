/*
 * Builds the pick lists offered by the columns of a table's grid. ContextoPickupAtual gathers what
 * depends on the session (visible columns, price names, this machine's card networks), and
 * MontaPickup combines it with the table's description without reading the database itself. Lists
 * already in the description come first and are kept; the rules by table name only add to columns
 * that have none.
 */
#include "tables/listas_escolha.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/documents/escolha_preco.h"
#include "platform/sql/sql_error.h"

namespace {

// Linear search on the exact column name, so at most one list is added per column and the first
// one wins. `exige` is passed on unchanged and is false unless the caller sets it.
void Acrescentar(std::vector<ListaEscolha>& listas, const QString& coluna, const QStringList& opcoes,
                 bool exige = false)
{
    // A list the description gives itself (the transport units' destination) stands.
    for (const ListaEscolha& l : listas)
        if (l.coluna == coluna)
            return;
    listas.push_back({coluna, opcoes, exige});
}

} // namespace

const QStringList& TiposPagamentoFiscal()
{
    static const QStringList tipos = {"DINHEIRO",
                                      "CHEQUE",
                                      "CRÉDITO",
                                      "DÉBITO",
                                      "CRÉDITO LOJA",
                                      "VALE ALIMENTAÇÃO",
                                      "VALE REFEIÇÃO",
                                      "VALE PRESENTE",
                                      "VALE COMBUSTÍVEL",
                                      "DUPLICATA MERCANTIL",
                                      "BOLETO BANCÁRIO",
                                      "DEPÓSITO BANCÁRIO",
                                      "PIX (DINÂMICO)",
                                      "TRANSFERÊNCIA",
                                      "FIDELIDADE",
                                      "REGIME ESPECIAL",
                                      "PIX (ESTÁTICO)",
                                      "CRÉDITO EM LOJA (DEVOLUÇÃO)",
                                      "PAGAMENTO ELETRÔNICO NÃO INFORMADO",
                                      "SEM PAGAMENTO",
                                      "OUTROS"};
    return tipos;
}

const QStringList& RedesCartaoPadrao()
{
    // The first entry is empty, so the list also offers a blank choice.
    static const QStringList redes = {"",          "VISA",        "MASTERCARD",  "AMERICAN EXPRESS",
                                      "SORECARD",  "DINERS CLUB", "ELO",         "HIPERCARD",
                                      "AURA",      "CABAL",       "ALELO",       "BANES CARD",
                                      "CALCARD",   "CREDZ",       "DISCOVER",    "GOODCARD",
                                      "GREENCARD", "HIPPER",      "JCB",         "MAIS",
                                      "MAXVAN",    "POLICARD",    "REDECOMPRAS", "SODEXO",
                                      "VALECARD",  "VEROCHEQUE",  "VR",          "TICKET",
                                      "OUTROS"};
    return redes;
}

// Splits a semicolon-separated text into upper-case names. "visa; elo;" becomes "VISA; ELO;",
// gives "VISA", leaves "ELO;", gives "ELO" and leaves nothing.
QStringList RedesCartaoDaMaquina(const QString& texto)
{
    QStringList redes;
    QString resto = texto.toUpper().trimmed();
    // Each pass cuts the text just past a semicolon, so the loop ends when none is left.
    for (qsizetype p = resto.indexOf(';'); p >= 0; p = resto.indexOf(';')) {
        redes << resto.left(p);
        resto = resto.mid(p + 1).trimmed();
    }
    // The last name has no semicolon after it and is added here; the test keeps a trailing
    // semicolon or an empty setting from adding a blank entry.
    if (!resto.isEmpty())
        redes << resto;
    return redes;
}

std::vector<ListaEscolha> MontaPickup(const DescricaoTabela& descricao, const ContextoPickup& contexto)
{
    // Starting from a copy of the description's own lists is what lets Acrescentar find them and
    // leave them alone.
    std::vector<ListaEscolha> listas = descricao.escolhas;
    const QString tabela = descricao.tabela.toLower();
    // The comparison is case-sensitive and the names asked for are lower case, so the context must
    // hold lower-case names, as ContextoPickupAtual provides.
    const auto visivel = [&](const char* coluna) {
        return contexto.colunasVisiveis.contains(QString::fromLatin1(coluna));
    };
    if (tabela == "pesquisaper") {
        Acrescentar(listas, "tipo", {"sim ou não", "nota"});
    } else if (tabela == "tributo") {
        // Mode 4 (the taxed margin of a price list) is not offered.
        Acrescentar(listas, "modbcst", {"0", "1", "2", "3", "5", "6"});
    } else if (tabela == "formapag") {
        // This machine's networks follow the common ones, after "OUTROS". An empty setting adds
        // nothing.
        Acrescentar(listas, "tefredecartao",
                    RedesCartaoPadrao() + RedesCartaoDaMaquina(contexto.redesMaquina));
        Acrescentar(listas, "tipopagamento", TiposPagamentoFiscal());
    } else if (tabela == "modulos") {
        Acrescentar(listas, "tech", {"App", "Aerovo", "Rerazaz", "Nivaro"});
        Acrescentar(listas, "ativo", {"S", "N"});
        Acrescentar(listas, "visivel", {"S", "N"});
    } else if (tabela == "conta") {
        // Both lists follow the layout column: hidden by the column settings, neither is offered.
        if (visivel("layoutboleto")) {
            Acrescentar(listas, "layoutboleto", {"", "lPadrao", "lCarne", "lFatura", "lPadraoEntrega"});
            Acrescentar(listas, "layoutcnab", {" ", "400", "240"});
        }
    } else if (tabela == "unidadetransportecarga") {
        // "t" and "T" count alike. Any other destination adds no list, and tipotransporte keeps
        // only what the description may give it.
        const QString destino = contexto.destinoUnidade.toUpper();
        if (destino == "T")
            Acrescentar(
                listas, "tipotransporte",
                {"Rodoviário tração", "Rodoviário Reboque", "Navio", "Balsa", "Aeronave", "Vagão", "Outros"});
        else if (destino == "C")
            Acrescentar(listas, "tipotransporte", {"Container", "ULD", "Pallet", "Outros"});
    } else if (tabela == "petmedicamento") {
        Acrescentar(listas, "uso",
                    {"Tópico", "Interno", "Externo", "Oral", "Injetavel", "Oftalmico", "Retal", "Otologico"},
                    true);
    } else if (tabela == "petvacina") {
        Acrescentar(listas, "tipo", {"Adulto", "Filhote"}, true);
    } else if (tabela == "convenio") {
        Acrescentar(listas, "tipo", {"DENTISTA", "CLINICA"}, true);
        Acrescentar(listas, "regrafaturamento", {"PAGAR REALIZADO", "PAGAR TODOS"}, true);
    } else if (tabela == "kit") {
        // Starts with a blank entry, then "1 - " to "4 - " followed by the price's name.
        // PrepararKit reads the first character of tipopreco as the price kind, so the digit must
        // stay in front. A name missing from the context leaves just the number and the dash.
        QStringList precos{QString()};
        for (int i = 0; i < 4; ++i)
            precos << QString::number(i + 1) + " - " + contexto.nomesPreco.value(i);
        Acrescentar(listas, "tipopreco", precos, true);
    } else if (tabela == "nucleoperfil") {
        Acrescentar(listas, "ativo", {"S", "N"}, true);
    }
    return listas;
}

ContextoPickup ContextoPickupAtual(const QStringList& colunasVisiveis, const QString& destinoUnidade)
{
    ContextoPickup c;
    for (const QString& coluna : colunasVisiveis)
        c.colunasVisiveis << coluna.toLower();
    c.destinoUnidade = destinoUnidade;
    // NomePreco counts from 1 and the list from 0, so the name of price 1 sits at index 0, where
    // MontaPickup looks for it.
    for (int i = 1; i <= 4; ++i)
        c.nomesPreco << NomePreco(i);
    // Read quietly: a workstation whose settings table cannot be read offers the common networks.
    if (!NomeTabelaConfigGrl.isEmpty()) {
        // Only SqlError is swallowed, leaving `redesMaquina` empty; any other exception still
        // reaches the caller.
        try {
            const ResultSet r =
                QvDbGlobal().Local.query("select redescartoestef from " + NomeTabelaConfigGrl + " limit 0,1");
            // The settings table may have no row, and the column may be null; both leave the text
            // empty.
            if (!r.rows.empty())
                c.redesMaquina = r.rows[0][0].value_or(QString());
        } catch (const SqlError&) {
        }
    }
    return c;
}
