/*
 * Decides which listing a table prints and fills this machine's work tables for the listings that
 * need one. A static rule table maps table names to a listing kind and, for packed listings, to a
 * function that turns a grid row into cells. The preparing functions share one pattern: walk the
 * grid into memory, put its current row back, then empty the work table and insert numbered lines
 * inside one transaction. Grid and shop data are read before that transaction starts, and a work
 * table that cannot be created ends in a SqlError.
 */
#include "tables/listagens_tabela.h"

#include "tables/descricao_tabela.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "schema/table_registry.h"

#include <QDate>
#include <functional>
#include <vector>

namespace {

// A column the dataset lacks reads as empty text, so a rule or a preparing function can name a
// column that some grids do not carry.
QString CampoTexto(Dataset& d, const QString& campo)
{
    const Field* f = d.findField(campo);
    return f ? f->asString() : QString();
}

// The numeric counterpart of CampoTexto: a missing column counts as zero.
double CampoValor(Dataset& d, const QString& campo)
{
    const Field* f = d.findField(campo);
    return f ? f->asFloat() : 0.0;
}

// One entry of the rule table. `textos` stays empty for listings that print the grid's rows as
// they are; EmpacotarListagem needs both it and a positive `porLinha`.
struct RegraListagem
{
    // Written in lower case, because RegraDe lowers the name it looks for and then compares
    // exactly. Several tables can share one listing, as extra1, extra2 and extra3 do.
    QStringList tabelas;
    ListagemDaTabela listagem;
    // The texts one grid row puts side by side on its printed line.
    std::function<QStringList(Dataset&)> textos{};
};

QStringList Descricao(Dataset& d)
{
    return {CampoTexto(d, "descricao")};
}

QStringList CodigoDescricao(Dataset& d)
{
    return {CampoTexto(d, "codigo") + " - " + CampoTexto(d, "descricao")};
}

// Built once and never changed afterwards, which keeps the pointers handed out by RegraDe and
// ListagemDe valid for later calls. A rule's rows per line times the texts its function returns
// must come to four, the cells of one work-table line.
const std::vector<RegraListagem>& Regras()
{
    static const std::vector<RegraListagem> regras = {
        {{"formapag"},
         {"FormaPag", 2},
         [](Dataset& d) {
             // Two cells per row and two rows per line: the description, then the rate with two
             // decimals joined to the days.
             return QStringList{CampoTexto(d, "descricao"), TextoFixo(CampoValor(d, "administracao"), 2, 6) +
                                                                "%  +  " + CampoTexto(d, "dias") + " dias"};
         }},
        {{"grupo"}, {"Grupo", 4}, Descricao},
        {{"funcao"}, {"Funcao", 4}, Descricao},
        {{"subgrupo"}, {"SubGrupo", 4}, Descricao},
        {{"estado"},
         {"Estado", 2},
         [](Dataset& d) {
             return QStringList{CampoTexto(d, "codigo") + " - " + CampoTexto(d, "descricao"),
                                "Icm Cp " + TextoFixo(CampoValor(d, "icmscompra"), 2, 5) + " Icm Vn " +
                                    TextoFixo(CampoValor(d, "icmsvenda"), 2, 5)};
         }},
        {{"petespecie"}, {"PetEspecie", 4}, CodigoDescricao},
        {{"petpelagem"}, {"PetPelagem", 4}, CodigoDescricao},
        {{"banco"}, {"Banco", 4}, CodigoDescricao},
        {{"civil"}, {"EstadoCivil", 4}, Descricao},
        {{"extra1", "extra2", "extra3"}, {"Extra1", 4}, Descricao},
        {{"atividad"}, {"Atividade", 4}, [](Dataset& d) { return QStringList{CampoTexto(d, "atividade")}; }},
        {{"tipocli"}, {"TipoCliente", 4}, [](Dataset& d) { return QStringList{CampoTexto(d, "tipo")}; }},
        {{"prodativ"},
         {"ProdAtiv", 2},
         [](Dataset& d) {
             return QStringList{CampoTexto(d, "atividade"), CampoTexto(d, "duracao")};
         }},
        {{"natureza"},
         {"Natureza", 2},
         [](Dataset& d) {
             return QStringList{CampoTexto(d, "codigo"), CampoTexto(d, "descricao")};
         }},
        {{"dolar"},
         {"Dolar", 2},
         [](Dataset& d) {
             const Field* data = d.findField("data");
             // A missing or null date still yields a cell, an empty one. Dropping it would shift
             // every following cell one column to the left.
             return QStringList{data && !data->isNull() ? data->asDate().toString("dd/MM/yyyy") : QString(),
                                TextoFixo(CampoValor(d, "valor"), 3, 7) + " " + SimboloMoeda};
         }},
        // The result centres and the chart of accounts: "descrição - tipo", four on a line.
        {{"ccustop"},
         {"CustoPrincipal", 4, "Listagem Centro de Resultados"},
         [](Dataset& d) { return QStringList{CampoTexto(d, "descricao") + " - " + CampoTexto(d, "tipox")}; }},
        {{"ccustos"},
         {"ccustos", 4, "Listagem Plano de Contas"},
         [](Dataset& d) { return QStringList{CampoTexto(d, "descricao") + " - " + CampoTexto(d, "tipox")}; }},
        {{"conta"}, {"ContaBancaria"}},
        {{"unidade"}, {"Unidade"}},
        {{"bomba"}, {"bomba"}},
        {{"mesas"}, {"mesas"}},
        {{"indica"}, {"Indica"}},
        {{"preco"}, {"PrecoCliente"}},
        {{"codorigfornec"}, {"codorigfornec"}},
        // The product kits: their lines with the products' prices (PrepararKit).
        {{"kit"}, {"kit"}},
        {{"vendedorgruposalario"}, {"vendedorgruposalario"}},
        // The vaccine doses with the owner's telephone (PrepararDosesVacina).
        {{"petdosevacina"}, {"PetDoseVacina"}},
        {{"sint60a"}, {"Sint60A"}},
        {{"petraca"}, {"PetRaca"}},
        {{"sindicatoviagem"}, {"SindicatoViagem"}},
        {{"sindicatobeneficio"}, {"SindicatoBeneficio"}},
        {{"sindicatobase"}, {"SindicatoBase"}},
        {{"sindicatocipa"}, {"SindicatoCipa"}},
        // The balances of the bank accounts (this machine's work table).
        {{"saldo"}, {"Saldo"}},
        // The union records too wide for a portrait page: the landscape listing.
        {{"tabelasalario"}, {"vendedorsalario"}},
        {{"trabalhador"}, {"SindicatoTrabalhador"}},
        {{"sindicatolicitacao"}, {"SindicatoLicitacao"}},
        {{"sindicatohomologacao"}, {"SindicatoHomologacao"}},
        // The union records the print panel lists as "Listagem Sintética".
        {{"sindicatocomunicacao"}, {"SindicatoComunicacao"}},
        {{"sindicatoprocesso"}, {"SindicatoProcesso"}},
        {{"sindicatodespesa"}, {"SindicatoDespesa"}},
        {{"sindicatodsst"}, {"SindicatoDsstSintetico"}},
        {{"sindicatojuridico"}, {"SindicatoJuridico"}},
        {{"sindicatotriagem"}, {"SindicatoTriagem"}},
        {{"sindicatodocumento"}, {"SindicatoDocumentoSintetico"}},
    };
    return regras;
}

// Returns the first rule that names the table, so a table listed in two rules would only reach the
// earlier one.
const RegraListagem* RegraDe(const QString& tabela)
{
    const QString t = tabela.toLower();
    for (const RegraListagem& r : Regras())
        if (r.tabelas.contains(t))
            return &r;
    return nullptr;
}

} // namespace

const ListagemDaTabela* ListagemDe(const QString& tabela)
{
    const RegraListagem* r = RegraDe(tabela);
    return r ? &r->listagem : nullptr;
}

bool PedeListagemPropria(const QString& tabela, const QString& escolhido)
{
    // An empty choice answers true even for a table without a rule, so true does not promise that
    // ListagemDe returns a listing.
    if (escolhido.isEmpty())
        return true;
    const ListagemDaTabela* l = ListagemDe(tabela);
    // For "ccustop" both "Listagem Sintética" and "Listagem Centro de Resultados" match. For
    // "grupo", whose `entrada` is empty, only the first does. The comparison is exact, accents and
    // case included.
    return l && (escolhido == "Listagem Sintética" || (!l->entrada.isEmpty() && escolhido == l->entrada));
}

QString TabelaTrabalhoImpressao(Connection& tmp)
{
    // The machine code in the name gives each workstation its own table, so two machines printing
    // together do not overwrite each other's lines. Callers use the returned name in their SQL.
    const QString tabela = "tempimptab" + CodigoMaquina;
    const bool existe =
        !tmp.query("select 1 from information_schema.tables where table_schema=database() and "
                   "table_name=" +
                   ColocarAspas(tabela.toLower()))
             .rows.empty();
    if (!existe && !CriarTabelaRegistrada("CriaTmpImpTab", &tmp))
        throw SqlError(0, "a tabela de trabalho da impressão não pôde ser criada");
    return tabela;
}

int EmpacotarListagem(Dataset& grade, const QString& tabela, Connection& tmp)
{
    const RegraListagem* regra = RegraDe(tabela);
    const QString trabalho = TabelaTrabalhoImpressao(tmp);
    if (!regra || regra->listagem.porLinha <= 0 || !regra->textos)
        return 0;
    // The cells of the printed lines, row after row of the grid.
    QStringList celulas;
    // Zero stands for an empty grid, which has no row to go back to; the loop below moves the
    // cursor, so the row is remembered first.
    const int atual = grade.isEmpty() ? 0 : grade.recNo();
    // `<<` with a list appends its elements, so all rows flatten into one sequence: two "estado"
    // rows give four cells, code and rates of the first, then of the second.
    for (grade.first(); !grade.eof(); grade.next())
        celulas << regra->textos(grade);
    if (atual > 0)
        grade.setRecNo(atual);
    // Always four, the number of custosecundario columns, whatever the rule's `porLinha` says.
    // "Estado" reaches it with two rows of two texts, "Grupo" with four rows of one.
    const int porLinhaCelulas = 4;
    int linhas = 0;
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + trabalho);
        for (qsizetype i = 0; i < celulas.size(); i += porLinhaCelulas) {
            QStringList valores;
            // value() gives an empty text past the end, which pads the last line: five cells make
            // two lines, the second with one filled cell and three empty ones. Each cell is cut to
            // 35 characters before quoting, so the cut cannot split an escape sequence.
            for (int c = 0; c < porLinhaCelulas; ++c)
                valores << ColocarAspas(celulas.value(i + c).left(35));
            tmp.execute(
                "insert into " + trabalho +
                " (recno,custosecundario1,custosecundario2,custosecundario3,custosecundario4) values (" +
                QString::number(++linhas) + "," + valores.join(',') + ")");
        }
    });
    return linhas;
}

// Works in three steps: collect company and product pairs from the grid, read their materials from
// `rede`, then write them to `tmp`. With an empty grid nothing is queried, but the work table is
// still emptied and the result is 0.
int PrepararReceita(Dataset& grade, Connection& rede, Connection& tmp, bool unica)
{
    const QString trabalho = TabelaTrabalhoImpressao(tmp);
    // The products to list: the current one, or every one from the first.
    std::vector<std::pair<QString, QString>> produtos;
    const int atual = grade.isEmpty() ? 0 : grade.recNo();
    if (unica) {
        // The current product is read without moving the cursor, so this branch has nothing to
        // restore.
        if (atual > 0)
            produtos.emplace_back(CampoTexto(grade, "empresa"), CampoTexto(grade, "codigoproduto"));
    } else {
        for (grade.first(); !grade.eof(); grade.next())
            produtos.emplace_back(CampoTexto(grade, "empresa"), CampoTexto(grade, "codigoproduto"));
        if (atual > 0)
            grade.setRecNo(atual);
    }
    // Each material with the descriptions of its product and of itself (the supplying
    // company's); the numbers as the server writes them, which the work table reads back.
    std::vector<QStringList> linhas;
    for (const auto& [empresa, produto] : produtos) {
        // A scalar subquery used twice, with the outer columns filled into %1 and %2: once for the
        // product and once for the material in its supplying company. The limit matters because a
        // scalar subquery returning two rows is an SQL error.
        const QString descricao = "(select e.descricao from estoque e where e.codigo=k.%1 and "
                                  "e.empresa=k.%2 limit 1)";
        // The nine selected columns are in the same order as the insert's columns after recno;
        // moving one here means moving it there and adjusting the index tests that cut the texts.
        const ResultSet r = rede.query(
            "select k.empresa,k.codigoproduto," + descricao.arg("codigoproduto", "empresa") +
            ",k.codigo,k.empresabaixa," + descricao.arg("codigo", "empresabaixa") +
            ",coalesce(k.qtde,0),coalesce(k.precocusto,0),coalesce(k.perdapercentual,0) from kitprima k "
            "where k.codigoproduto=" +
            ColocarAspas(produto) + " and k.empresa=" + ColocarAspas(empresa) +
            " and coalesce(k.codigo,'')<>'' order by k.recno");
        for (const auto& l : r.rows) {
            QStringList valores;
            // A null, such as the description of a product not found in estoque, becomes empty
            // text.
            for (const auto& v : l)
                valores << v.value_or(QString());
            linhas.push_back(valores);
        }
    }
    int escritas = 0;
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + trabalho);
        for (const QStringList& l : linhas) {
            QStringList valores;
            // Indexes 2 and 5 are the descriptions, cut to 60 characters; the other texts below 6
            // are codes and companies, cut to 35. From 6 on come quantity, cost and loss, which
            // are never cut, since losing digits would change the number.
            for (qsizetype i = 0; i < l.size(); ++i)
                valores << ColocarAspas(i == 2 || i == 5 ? l.at(i).left(60)
                                        : i < 6          ? l.at(i).left(35)
                                                         : l.at(i));
            // recno counts from 1 across all products, recording the order of grid rows and,
            // within a product, of its materials.
            tmp.execute(
                "insert into " + trabalho +
                " (recno,custosecundario1,custosecundario2,varstring1,custosecundario3,custosecundario4,"
                "varstring2,vardouble1,vardouble2,vardouble3) values (" +
                QString::number(++escritas) + "," + valores.join(',') + ")");
        }
    });
    return escritas;
}

int PrepararKit(Dataset& grade, Connection& rede, Connection& tmp)
{
    const QString trabalho = TabelaTrabalhoImpressao(tmp);
    // A copy of the fields needed from one grid row, so the grid can be back on its current row
    // before the product queries start.
    struct Linha
    {
        QString kit, produto, empresa, nome, tipoPreco;
        double quantidade = 0, valor = 0;
    };
    std::vector<Linha> itens;
    const int atual = grade.isEmpty() ? 0 : grade.recNo();
    for (grade.first(); !grade.eof(); grade.next()) {
        // The quantity as typed (a fraction too), else the whole number kept beside it.
        const Field* fracionada = grade.findField("kitdoubleqtde");
        const double quantidade =
            fracionada && !fracionada->isNull() ? fracionada->asFloat() : CampoValor(grade, "kitqtde");
        itens.push_back({CampoTexto(grade, "kitcodigo"), CampoTexto(grade, "codigoproduto"),
                         CampoTexto(grade, "empresa"), CampoTexto(grade, "descricao"),
                         CampoTexto(grade, "tipopreco"), quantidade, CampoValor(grade, "valor")});
    }
    if (atual > 0)
        grade.setRecNo(atual);
    std::vector<QStringList> linhas;
    for (const Linha& l : itens) {
        // One query per grid row, by company and product code. The four prices sit at indexes 1 to
        // 4, matching the price kinds, with the description at 0; the order of this select is
        // therefore part of the price choice below.
        const ResultSet r = rede.query(
            "select descricao,coalesce(precovenda,0),coalesce(precopromocao,0),coalesce(precorevenda,0),"
            "coalesce(precopromocaorevenda,0) from estoque where empresa=" +
            ColocarAspas(l.empresa) + " and codigo=" + ColocarAspas(l.produto) + " limit 1");
        // Empty text when the product is not found or the column is null. The price columns are
        // coalesced to 0, so an empty price can only mean that the product is missing.
        const auto coluna = [&](int i) {
            return r.rows.empty() ? QString() : r.rows.front().at(size_t(i)).value_or(QString());
        };
        // The price columns in the order of the price kinds; the server writes a point.
        QString preco = "0";
        // A row value of 12.5 wins and is written "12.5000". Otherwise the first character of the
        // price kind decides: "3 - Atacado" gives 3 and takes precorevenda. Empty or non-numeric
        // text converts to 0, fails the range test and leaves the price at "0".
        if (l.valor > 0)
            preco = QString::number(l.valor, 'f', 4);
        else if (const int tipo = l.tipoPreco.left(1).toInt();
                 tipo >= 1 && tipo <= 4 && !coluna(tipo).isEmpty())
            preco = coluna(tipo);
        // Same order as the insert's columns. QString::number writes a decimal point whatever the
        // locale, as SQL expects.
        linhas.push_back({l.kit.left(35), l.produto.left(35), coluna(0).left(60),
                          QString::number(l.quantidade, 'f', 4), l.nome.left(60), preco});
    }
    int escritas = 0;
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + trabalho);
        for (const QStringList& l : linhas) {
            QStringList valores;
            for (const QString& v : l)
                valores << ColocarAspas(v);
            tmp.execute(
                "insert into " + trabalho +
                " (recno,custosecundario1,custosecundario2,varstring1,vardouble1,varstring2,vardouble2) "
                "values (" +
                QString::number(++escritas) + "," + valores.join(',') + ")");
        }
    });
    return escritas;
}

bool KitDeProcedimentos(const DescricaoTabela& descricao)
{
    if (descricao.tabela.compare("kit", Qt::CaseInsensitive) != 0)
        return false;
    // The first column named codigoproduto settles the answer. Its caption must match exactly,
    // while table and column names ignore case.
    for (const ColunaTabela& c : descricao.colunas)
        if (c.nome.compare("codigoproduto", Qt::CaseInsensitive) == 0)
            return c.legenda == "Código do Procedimento [ F3 ]";
    return false;
}

QString PrepararDosesVacina(Dataset& grade, Connection& rede, Connection& tmp)
{
    // The general work table, not the one the other preparing functions fill; its name is returned
    // so that the caller can read from it.
    const QString trabalho = "tempgeral" + CodigoMaquina;
    if (tmp.query("select 1 from information_schema.tables where table_schema=database() and table_name=" +
                  ColocarAspas(trabalho.toLower()))
            .rows.empty() &&
        !CriarTabelaRegistrada("CriaTmpGeral", &tmp))
        throw SqlError(0, "a tabela de trabalho geral não pôde ser criada");
    std::vector<QStringList> linhas;
    const int atual = grade.isEmpty() ? 0 : grade.recNo();
    for (grade.first(); !grade.eof(); grade.next()) {
        const Field* prevista = grade.findField("dataprevista");
        // Looked up for each dose by the owner's id. A customer not found, or one without a
        // number, leaves the telephone empty and the dose is still listed.
        const ResultSet fone = rede.query("select foneresidencial from cliente where id_cliente=" +
                                          ColocarAspas(CampoTexto(grade, "id_cliente")) + " limit 1");
        // The positions here are what the insert below reads back by index. The date is in the
        // year-first form SQL takes, or empty when none is planned.
        linhas.push_back(
            {prevista && !prevista->isNull() ? prevista->asDate().toString("yyyy-MM-dd") : QString(),
             CampoTexto(grade, "nomeproprietario").left(60), CampoTexto(grade, "nomeanimal").left(60),
             (CampoTexto(grade, "vacina") + "-" + CampoTexto(grade, "tipo")).left(60),
             CampoTexto(grade, "dose").left(20),
             fone.rows.empty() ? QString() : fone.rows.front().at(0).value_or(QString()).left(40)});
    }
    if (atual > 0)
        grade.setRecNo(atual);
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + trabalho);
        int recno = 0;
        for (const QStringList& l : linhas)
            tmp.execute("insert into " + trabalho +
                        " (recno,data,cliente,codigo,produto,placa,vendedor) values (" +
                        QString::number(++recno) + "," +
                        (l.at(0).isEmpty() ? QString("null") : ColocarAspas(l.at(0))) + "," +
                        ColocarAspas(l.at(1)) + "," + ColocarAspas(l.at(2)) + "," + ColocarAspas(l.at(3)) +
                        "," + ColocarAspas(l.at(4)) + "," + ColocarAspas(l.at(5)) + ")");
    });
    return trabalho;
}

// Exact comparison: any other text, empty included, falls back to the plain list.
QString TipoListagemReceita(const QString& escolhido)
{
    if (escolhido == "Receita única")
        return QStringLiteral("KitPrimaReceitaUnica");
    if (escolhido == "Receita Listagem")
        return QStringLiteral("KitPrimaReceitaListagem");
    return QStringLiteral("KitPrima");
}
