/*
 * Builds two banded stock reports in code, placing every label and field by coordinates, and
 * previews them. The analytic listing reads the product rows directly and spreads each product
 * over three lines. The price list by group first copies the rows into the movement work table and
 * sums them per group into the totals work table, then prints the totals as master and the
 * products as detail. The product dataset in the context must be set before either is called, as
 * neither checks it.
 */
#include "products/ui/listings/listagens_qr.h"

#include "core/business/cabecalho_empresa.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/movement_writers.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "printing/imp_generico.h"
#include "printing/ui/pre_imprime.h"

#include <QApplication>
#include <QHash>

namespace {

// Position of one label and its field within the band; both share the same top, so they print on
// one line.
struct Lugar
{
    const char* rotulo;
    double esquerda, largura;
    const char* campo;
    double esquerdaCampo, larguraCampo;
    double topo;
};

} // namespace

// Takes the text between the first parenthesis pair: in "[0](18)" the parentheses are at 3 and 6,
// so two characters from position 4 give "18". Text without a complete pair, including empty text,
// gives "0", while an empty pair gives empty text.
QString AliquotaDoTributo(const QString& textoTributo)
{
    // A dash right after the opening bracket marks a code without rates; without this test
    // "[-](-)" would return "-" instead of a number.
    if (textoTributo.mid(1, 1) == "-")
        return "0";
    // The closing parenthesis is searched for after the opening one, so a stray one earlier in the
    // text cannot produce a negative length.
    const int abre = textoTributo.indexOf('('), fecha = textoTributo.indexOf(')', abre + 1);
    return abre < 0 || fecha < 0 ? QString("0") : textoTributo.mid(abre + 1, fecha - abre - 1);
}

void ImprimirListagemAnalitica(ContextoListagem& ctx)
{
    TImpGenerico03 relatorio(*ctx.estoque);
    relatorio.TituloPrincipal = "Listagem Analítica de Estoque";
    relatorio.TituloTerciario = ctx.cabecalho + " Ordenado por " + ctx.campoOrdem;
    CarregarEmpresa(ctx.empresa, {.nomeQr = &relatorio.TituloSecundario, .logoQr = &relatorio.Imagem});
    // Holds the three lines of a product, whose tops are 2, 18 and 34; a fourth line at the same
    // spacing of 16 would start at 50 and need a taller band.
    relatorio.AlturaBanda = 52;
    const NomesListagem& n = ctx.nomes;
    const QString venda = QString(n.NomePrecoVenda).remove('&');
    // Entry i fills slot i of the report. Each entry gives the label, then its left and width, the
    // field, and the field's left, width and top. The balance label, for example, runs from 672 to
    // 703 and its value from 707 to 748. The code has no label, and the "--" entry is the dash
    // printed between code and description.
    const std::vector<std::pair<QString, Lugar>> lugares{
        {"", {"", 0, 0, "codigo", 4, 57, 2}},
        {"--", {"", 64, 7, "descricao", 76, 328, 2}},
        {"Grupo:", {"", 408, 34, "grupo", 446, 119, 2}},
        {"Sub-Grupo:", {"", 576, 57, "subgrupo", 635, 114, 2}},
        {"Fornec", {"", 4, 45, "Fornecedor", 54, 169, 18}},
        {"Localização", {"", 226, 59, "localizacao", 284, 69, 18}},
        {n.NomeExtra1 + ":", {"", 360, 57, "EstoqueExtra1", 420, 79, 18}},
        {n.NomeExtra2 + ":", {"", 507, 52, "EstoqueExtra2", 563, 63, 18}},
        {n.NomeExtra3 + ":", {"", 629, 43, "EstoqueExtra3", 676, 63, 18}},
        {"Cod Fab:", {"", 4, 41, "CodigoFornecedor", 48, 99, 34}},
        {SimboloMoeda + " Custo:", {"", 152, 48, "PrecoCusto", 201, 51, 34}},
        {SimboloMoeda + " Compra:", {"", 256, 58, "PrecoCompra", 315, 51, 34}},
        {venda, {"", 369, 52, "PrecoVenda", 422, 54, 34}},
        {"Mínimo:", {"", 589, 36, "minimo", 629, 36, 34}},
        {"Saldo:", {"", 672, 31, "saldo", 707, 41, 34}},
    };
    for (size_t i = 0; i < lugares.size(); ++i) {
        const auto& [rotulo, l] = lugares[i];
        SlotPosicionado& s = relatorio.Colunas[i];
        s.cabecalho = rotulo;
        s.esquerda = l.esquerda;
        s.largura = l.largura;
        s.campo = l.campo;
        // Label and cell take the same top; setting only one would pull them onto different lines.
        s.topo = s.topoCelula = l.topo;
        s.esquerdaCelula = l.esquerdaCampo;
        s.larguraCelula = l.larguraCampo;
    }
    report::Report r = relatorio.Montar();
    ImprimirRelatorioQR(ctx.tela, r, "TituloPrincipal", "TituloSecundario", "TituloTerciario", "V");
}

// Works in two passes: the work tables are filled inside a transaction, then read back through two
// queries that feed a master-detail report. Products without a group appear in neither table.
void ImprimirListaPrecoPorGrupo(ContextoListagem& ctx)
{
    LimparTabela(TabelaTotaisListagem(), "tmp");
    LimparTabela(TabelaMovimentListagem(), "tmp");
    Dataset& produtos = *ctx.estoque;
    const int total = produtos.recordCount();
    // The map, sums and names are local to the body, so each run of it starts from nothing.
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        // Groups are kept in the order first met; letter case does not split a group. A row is
        // written under its group's first spelling: the report joins rows to totals by exact text.
        QHash<QString, size_t> indice;
        std::vector<std::array<double, 4>> somas; // ValorSaida, Saldo, QtdeEntrada, QtdeSaida
        // Parallel to somas: a new group is appended to both in the same step, so one index serves
        // for its name and its sums.
        QStringList chaves;
        int linha = 0;
        for (produtos.first(); !produtos.eof(); produtos.next()) {
            if (ctx.progresso)
                ctx.progresso(total, ++linha);
            // Both helpers read whichever row the dataset is on, as text and as number.
            auto t = [&](const char* c) { return produtos.fieldByName(c).asString(); };
            auto v = [&](const char* c) { return produtos.fieldByName(c).asFloat(); };
            const QString grupo = t("grupo");
            if (grupo.trimmed().isEmpty())
                continue;
            auto it = indice.find(grupo.toLower());
            if (it == indice.end()) {
                it = indice.insert(grupo.toLower(), somas.size());
                somas.push_back({});
                chaves << grupo;
            }
            auto& s = somas[*it];
            // A product with a balance of 4, an average cost of 5 and a sale price of 8 adds 20,
            // 4, 20 and 32 to the four sums.
            s[0] += v("customedio") * v("saldo");
            s[1] += v("saldo");
            s[2] += v("saldo") * v("customedio");
            s[3] += v("saldo") * v("precovenda");
            // The product's own ICMS rate wins; when it is null or empty, the rate is taken from
            // the text of its tax code, so a code reading "[0](18)" gives 18.
            QString aliquota =
                PrimeiroNaoVazio(produtos.fieldByName("icms").isNull() ? QString() : t("icms"),
                                 AliquotaDoTributo(TributoTexto(t("empresa"), t("tributaria"))));
            // Several columns carry something other than their name: PrecoCompra the tax rate,
            // Empresa the tax code, PrecoCustoMedio and TotalVenda the promotion price. The report
            // columns below rely on this, so both places must change together. The rate has its
            // point turned into a comma before conversion, "7.5" becoming "7,5".
            ExecutaSqlTmp("insert into " + TabelaMovimentListagem() +
                              " (Grupo,Codigo,Unidade,Descricao,PrecoCompra,Empresa,Saldo,PrecoVenda,"
                              "PrecoCustoMedio,PrecoCusto,TotalVenda) VALUES (" +
                              ColocarAspas(chaves[qsizetype(*it)]) + "," + ColocarAspas(t("codigo")) + "," +
                              ColocarAspas(t("unidade")) + "," + ColocarAspas(t("descricao")) + "," +
                              ColocarAspas(ValorSql(TextoParaValor(aliquota.replace('.', ',')))) + "," +
                              ColocarAspas(t("tributaria")) + "," + ColocarAspas(ValorSql(v("saldo"))) + "," +
                              ColocarAspas(ValorSql(v("precovenda"))) + "," +
                              ColocarAspas(ValorSql(v("precopromocao"))) + "," +
                              ColocarAspas(ValorSql(v("precocusto"))) + "," +
                              ColocarAspas(ValorSql(v("precopromocao"))) + ")",
                          true, true);
        }
        // Writing the totals in list order is what lets the group query below recover the
        // first-met order through recno.
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            const auto& s = somas[size_t(i)];
            ExecutaSqlTmp("insert into " + TabelaTotaisListagem() +
                              " (Descricao,ValorSaida,Saldo,QtdeEntrada,QtdeSaida) VALUES (" +
                              ColocarAspas(chaves[i]) + "," + ColocarAspas(ValorSql(s[0])) + "," +
                              ColocarAspas(ValorSql(s[1])) + "," + ColocarAspas(ValorSql(s[2])) + "," +
                              ColocarAspas(ValorSql(s[3])) + ")",
                          true, true);
        }
    });
    // Declared before the report that reads them, so they are still alive until it is destroyed.
    Dataset grupos(&QvDbGlobal().Tmp), itens(&QvDbGlobal().Tmp);
    // The groups in the order they were first met (the order written), their products by code.
    AbrirSql(grupos, &QvDbGlobal().Tmp, "select * from " + TabelaTotaisListagem() + " order by recno");
    AbrirSql(itens, &QvDbGlobal().Tmp, "select * from " + TabelaMovimentListagem() + " order by codigo");
    // Drops one level of override cursor before the preview opens, so the user does not work in it
    // under a busy pointer.
    QApplication::restoreOverrideCursor();
    // Puts the progress count back to zero now that the rows are done.
    if (ctx.progresso)
        ctx.progresso(total, 0);
    // Links the two datasets: a product belongs to the group whose Descricao equals its Grupo.
    TImpGenerico02 relatorio(grupos, itens, "Descricao", "Grupo");
    relatorio.TituloTerciario = ctx.cabecalho + " Ordenado por " + ctx.campoOrdem;
    CarregarEmpresa(ctx.empresa, {.nomeQr = &relatorio.TituloSecundario, .logoQr = &relatorio.Imagem});
    relatorio.LbSubTotal1.clear();
    relatorio.DbSubTotal1.clear();
    relatorio.TituloPrincipal = "Lista de Preço preço por Grupo";
    relatorio.MasterLabel = "Grupo:";
    relatorio.MasterDb = "Descricao";
    const NomesListagem& n = ctx.nomes;
    // Each entry is caption, left, width and work-table field. "%Aliq" reads PrecoCompra and "Cód
    // Fis" reads Empresa because the insert above stored the rate and the tax code there.
    const std::vector<std::tuple<QString, double, double, const char*>> colunas{
        {"Código", 4, 80, "Codigo"},
        {"Descrição do Produto", 85, 300, "Descricao"},
        {"Unidade", 389, 40, "Unidade"},
        {QString(n.NomeCusto).remove('&'), 435, 70, "PrecoCusto"},
        {QString(n.NomePrecoVenda).remove('&'), 510, 70, "PrecoVenda"},
        {QString(n.NomePrecoPromocao).remove('&'), 585, 70, "PrecoCustoMedio"},
        {"%Aliq", 660, 30, "PrecoCompra"},
        {"Cód Fis", 700, 40, "Empresa"},
    };
    for (size_t i = 0; i < colunas.size(); ++i) {
        SlotPosicionado& s = relatorio.Colunas[i];
        // Unpacks by position, so the order of the tied members must match the order of the tuple;
        // swapping left and width would still compile.
        std::tie(s.cabecalho, s.esquerda, s.largura, s.campo) = colunas[i];
    }
    report::Report r = relatorio.Montar();
    ImprimirRelatorioQR(ctx.tela, r, "TituloPrincipal", "TituloSecundario", "TituloTerciario", "V");
}
