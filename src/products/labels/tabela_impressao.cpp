/*
 * Lays labels out side by side in print rows of up to seven positions, each position with its own
 * set of columns. MontarTabelaImpressao walks the label list, repeats each entry by its quantity
 * and passes the copies through Preencher into a LinhaImpressao, whose insert statement runs when
 * the row closes. PosicoesDoLayout decides how many positions a layout fills and where its rows
 * close. MontarTabelaTeste feeds the same row type with sample values instead of the list. Both
 * builders clear the print table first, so that it holds only the latest run.
 */
#include "products/labels/tabela_impressao.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/tabela_etiquetas.h"

#include <QRandomGenerator>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Position n takes the letter at n - 1, so 1 is A and 7 is G; a position above 7 has no letter.
const QString Letras = "ABCDEFG";

// One label position's values, as the work row gives them.
struct Posicao
{
    // MontarTabelaImpressao fills these ten texts by order, not by name, so a text added or moved
    // here must be moved there too.
    QString codigo, descricao, fabrica, local, extra1, extra2, extra3, grupo, grade1, grade2;
    // In a real print, precoA, precoB and precoC come from precounitario, desconto and acrescimo,
    // and go to the price columns ending in a, b and c.
    double preco = 0, precoA = 0, precoB = 0, precoC = 0;
    double promocao = 0, revenda = 0, promocaoRevenda = 0;
};

// A print row under construction: column -> value, every column present so that unfilled
// positions are written empty or zero. The shop's name stands in every position, filled or not.
class LinhaImpressao
{
public:
    explicit LinhaImpressao(const QString& fantasia)
    {
        for (int n = 1; n <= 7; ++n) {
            const QString s = QString::number(n), l = Letras.at(n - 1);
            for (const QString& c :
                 {"Cod" + s, "Descricao" + s, "Fab" + s, "Local" + s, "extra1" + l, "extra2" + l})
                texto(c, {});
            texto("Fantasia" + l, fantasia);
            numero("Preco" + s, 0);
            // Only positions 1 to 6 have the a, b and c prices, and only 1 to 4 the third extra
            // text, the group and the grid descriptions. Preencher keeps the same limits, so the
            // two must change together.
            if (n <= 6)
                for (const char* sufixo : {"a", "b", "c"})
                    numero("Preco" + s + sufixo, 0);
            if (n <= 4)
                for (const QString& c : {"extra3" + l, "grupo" + l, "gradeDesc1" + l, "gradeDesc2" + l})
                    texto(c, {});
            // The first position's promotion and resale columns carry no number: PrecoPromocao,
            // then PrecoPromocao2 up to PrecoPromocao7.
            const QString p = n == 1 ? QString() : s;
            for (const QString& c : {"PrecoPromocao" + p, "PrecoRevenda" + p, "PrecoPromocaoRevenda" + p})
                numero(c, 0);
        }
    }
    void texto(const QString& coluna, const QString& valor) { set(coluna, ColocarAspas(valor)); }
    void numero(const QString& coluna, double valor) { set(coluna, ColocarAspas(ValorSql(valor))); }
    // The short form leaves out the third extra text, the group and the grid descriptions.
    QString insert(const QString& tabela, bool curta = false) const
    {
        QStringList colunas, valores;
        for (const auto& [c, v] : valores_) {
            if (curta && ColunaSoDaFormaCompleta(c))
                continue;
            colunas << c;
            valores << v;
        }
        return "insert into " + tabela + " (" + colunas.join(',') + ") VALUES (" + valores.join(',') + ")";
    }

private:
    static bool ColunaSoDaFormaCompleta(const QString& coluna)
    {
        for (const char* prefixo : {"extra3", "grupo", "gradeDesc1", "gradeDesc2"})
            if (coluna.startsWith(QLatin1String(prefixo)))
                return true;
        return false;
    }
    void set(const QString& coluna, const QString& valor)
    {
        // Replacing a value in place keeps each column once in the insert, as SQL requires, and in
        // the order the constructor named it.
        for (auto& [c, v] : valores_)
            if (c == coluna) {
                v = valor;
                return;
            }
        valores_.emplace_back(coluna, valor);
    }
    std::vector<std::pair<QString, QString>> valores_;
};

// Writes over the blanks the constructor set for position n, which must be 1 to 7; the column
// names must be spelled as they are there.
void Preencher(LinhaImpressao& linha, int n, const Posicao& p, const QString& fantasia)
{
    const QString s = QString::number(n), l = Letras.at(n - 1);
    linha.texto("Cod" + s, p.codigo);
    linha.texto("Descricao" + s, p.descricao);
    linha.numero("Preco" + s, p.preco);
    linha.texto("Fab" + s, p.fabrica);
    linha.texto("Local" + s, p.local);
    linha.texto("Fantasia" + l, fantasia);
    linha.texto("extra1" + l, p.extra1);
    linha.texto("extra2" + l, p.extra2);
    if (n <= 6) {
        linha.numero("Preco" + s + "a", p.precoA);
        linha.numero("Preco" + s + "b", p.precoB);
        linha.numero("Preco" + s + "c", p.precoC);
    }
    // Every position of the sheet's first four carries its own texts alike (no layout prints
    // them from one position only).
    if (n <= 4) {
        linha.texto("extra3" + l, p.extra3);
        linha.texto("grupo" + l, p.grupo);
        linha.texto("gradeDesc1" + l, p.grade1);
        linha.texto("gradeDesc2" + l, p.grade2);
    }
    const QString sp = n == 1 ? QString() : s;
    linha.numero("PrecoPromocao" + sp, p.promocao);
    linha.numero("PrecoRevenda" + sp, p.revenda);
    linha.numero("PrecoPromocaoRevenda" + sp, p.promocaoRevenda);
}

double Dividido(double valor, int parcelas)
{
    // A price of 90 in 3 parts gives 30; a number of parts of 0 or less leaves the price whole and
    // avoids a division by zero.
    return parcelas > 0 ? valor / parcelas : valor;
}

} // namespace

PosicoesLayout PosicoesDoLayout(const QString& layout, int qtdeColunas)
{
    using namespace layout_etiqueta;
    // A setting of 0 columns becomes 1 and 9 becomes 7, so the limits below start from a valid
    // number. For TresLinhas, 5 columns then give {4, 4} and 3 columns give {4, 3}.
    const int colunas = std::clamp(qtdeColunas, 1, 7);
    if (layout == TresLinhasGrade || layout == TresBarrasGrade)
        return {2, 2};
    if (layout == DuasLinhas || layout == TresLinhasII)
        return {2, std::min(colunas, 2)};
    // The four-position form closes its rows after four labels, the two-strip form after two and
    // the several-prices form after six, so that no copy falls on a position the form does not have.
    if (layout == TresLinhas)
        return {4, std::min(colunas, 4)};
    if (layout == DuasColunas)
        return {2, std::min(colunas, 2)};
    if (layout == VariosPrecos)
        return {6, std::min(colunas, 6)};
    return {7, colunas};
}

int MontarTabelaImpressao(const OpcoesTabelaImpressao& opcoes)
{
    const QString etiquetas = TabelaListaEtiquetas(), impressao = TabelaCodBarra();
    // Overwrites the code in the list itself, so it must run before the list is opened below, and
    // the rows keep the factory code afterwards.
    if (opcoes.codigoFabrica)
        ExecutaSqlTmp("update " + etiquetas + " set codigo=codigofornecedor", false, true);
    LimparTabela(impressao, "tmp");
    Dataset lista(&QvDbGlobal().Tmp);
    if (!AbrirSql(lista, &QvDbGlobal().Tmp,
                  "select recno,numero,empresa,lote,codigo,descricao,precovenda,precounitario,desconto,"
                  "acrescimo,qtde,codigofornecedor,fantasia,extra1,extra2,extra3,grupo,GradeDesc1,GradeDesc2,"
                  "local,PrecoPromocao,PrecoRevenda,PrecoPromocaoRevenda from " +
                      etiquetas + " order by numero"))
        return 0;
    const PosicoesLayout posicoes = PosicoesDoLayout(opcoes.layout, opcoes.qtdeColunas);
    const bool varios = opcoes.layout == layout_etiqueta::VariosPrecos;
    const bool tresLinhasII = opcoes.layout == layout_etiqueta::TresLinhasII;
    const QString fantasia = Settings().text("Empresa");
    int linhas = 0;
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        // Reset inside the body, where the row and position also begin, so that a body run again
        // starts from nothing.
        linhas = 0;
        // A print row the server refuses (logged by the statement routine) is left out; the other
        // rows still print.
        TolerateRefusal recusaDeUmaLinha(QvDbGlobal().Tmp);
        LinhaImpressao linha(fantasia);
        // The next free position, counted from 1. It carries over from one list entry to the next,
        // so different products can share a print row.
        int n = 1;
        auto gravar = [&](bool curta) {
            try {
                if (ExecutaSqlTmp(linha.insert(impressao, curta), false, true))
                    ++linhas;
            } catch (const SqlError& e) {
                // These two concern the whole transaction and not one row, so they are passed on
                // to RunInTransaction instead of costing a single row.
                if (e.isConnectionLost() || e.isRetryableConflict())
                    throw;
            }
            // The row starts afresh whether or not the server took it, so refused labels do not
            // reach the next row.
            linha = LinhaImpressao(fantasia);
            n = 1;
        };
        for (lista.first(); !lista.eof(); lista.next()) {
            auto texto = [&](const char* c) { return lista.fieldByName(c).asString(); };
            auto valor = [&](const char* c) { return lista.fieldByName(c).asFloat(); };
            // Copies are whole labels: a quantity with decimals prints none.
            const double qtde = valor("qtde");
            // A quantity of 3 gives 3 copies; 2.5, 0 and -1 give none.
            const int copias = qtde > 0 && qtde == std::floor(qtde) ? int(qtde) : 0;
            Posicao p{texto("codigo"),     texto("descricao"), texto("codigofornecedor"), texto("local"),
                      texto("extra1"),     texto("extra2"),    texto("extra3"),           texto("grupo"),
                      texto("GradeDesc1"), texto("GradeDesc2")};
            p.preco = valor("precovenda");
            p.precoA = valor("precounitario");
            p.precoB = valor("desconto");
            p.precoC = valor("acrescimo");
            if (varios) {
                p.preco = Dividido(p.preco, opcoes.parcelas[0]);
                p.precoA = Dividido(p.precoA, opcoes.parcelas[1]);
                p.precoB = Dividido(p.precoB, opcoes.parcelas[2]);
                p.precoC = Dividido(p.precoC, opcoes.parcelas[3]);
            }
            p.promocao = valor("PrecoPromocao");
            p.revenda = valor("PrecoRevenda");
            p.promocaoRevenda = valor("PrecoPromocaoRevenda");
            // With rows closing after 3 and an empty row to start with, a quantity of 5 writes one
            // full row and leaves two labels in the open one, with n at 3.
            for (int c = 0; c < copias; ++c) {
                if (n <= posicoes.preenchidas)
                    Preencher(linha, n, p, fantasia);
                // The two-label form's rows closed at their second label go in the short form.
                if (n >= posicoes.fechaApos)
                    gravar(tresLinhasII && n == 2);
                else
                    ++n;
            }
        }
        // The open row, when it holds a label, goes in the full form.
        if (n > 1)
            gravar(false);
    });
    return linhas;
}

void MontarTabelaTeste()
{
    const QString impressao = TabelaCodBarra();
    LimparTabela(impressao, "tmp");
    // bounded excludes its limit, so the codes run from 11 to 1000000009.
    auto aleatorio = [] { return QString::number(QRandomGenerator::global()->bounded(999999999) + 11); };
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        for (int i = 1; i <= 7; ++i) {
            LinhaImpressao linha("Nome da Empresa");
            for (int n = 1; n <= 7; ++n) {
                Posicao p;
                p.codigo = aleatorio();
                p.fabrica = aleatorio();
                p.descricao = "DESCRIÇÃO DO PRODUTO EM DUAS LINHAS";
                // Row 1 shows 30.45, row 2 shows 60.90 and row 7 shows 213.15, so each sample row
                // has its own price.
                p.preco = i * 30.45;
                p.local = "Local";
                p.extra1 = "Extra 1";
                p.extra2 = "Extra 2";
                Preencher(linha, n, p, "Nome da Empresa");
            }
            ExecutaSqlTmp(linha.insert(impressao), false, true);
        }
    });
}
