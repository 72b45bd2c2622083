/*
 * Builds the sales statement as fixed-width text lines, grouped in numbered sections, and stores
 * them in the work table. The cash rows are loaded once and walked three times (payment forms,
 * expenses, receipts), and the sales twice (cancelled, discounted). The sums gathered on the way
 * feed the summary, which therefore has to be built last. Lines are first collected in memory and
 * only then written to the table, so the calculation can also be used without storing its lines.
 */
#include "till/demonstrativo_venda.h"

#include "till/fechamento_relatorio.h"
#include "till/sql_caixa.h"

#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <cmath>

namespace {

QString DireitaDemonstrativo(int largura, const QString& s)
{
    return s.rightJustified(largura, ' ');
}

QString EsquerdaDemonstrativo(int largura, const QString& s)
{
    return s.leftJustified(largura, ' ');
}

QString BrancosDemonstrativo(qsizetype n)
{
    // A negative count gives no blanks, which lets callers subtract a text's length from a column
    // width without checking.
    return QString(std::max<qsizetype>(n, 0), ' ');
}

QString ContagemDemonstrativo(int n)
{
    // Pads to six places with zeros: 7 prints as 000007.
    return QString::number(n).rightJustified(6, '0');
}

QString DiaDemonstrativo(const QString& sql)
{
    // Only the first ten characters are parsed, so a date with a time works too; an empty or
    // unreadable one prints as nothing.
    const QDate d = QDate::fromString(sql.left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

QString TituloDemonstrativo(const QString& titulo)
{
    return titulo.leftJustified(79, '-');
}

double PercentualDemonstrativo(double parte, double todo)
{
    // A zero or negative whole gives 0, which keeps an empty section's total line from dividing by
    // zero.
    return todo > 0 ? parte * 100 / todo : 0;
}

// The document filter of the sales sections: the till by the number's machine code or the
// document's own, and the company; blank filters let everything through.
bool DocumentoDoFiltro(const QString& numero, const QString& maquina, const QString& empresa,
                       const FiltroRelatorioCaixa& f)
{
    return DocumentoDoCaixa(numero, maquina, f.caixa) && (f.empresa.isEmpty() || empresa == f.empresa);
}

// A cancelled sale's or a discounted sale's line: its number, customer, salesperson, day, gross,
// discount percentage, discount and net.
QString LinhaDocumentoDemonstrativo(const QString& numero, const QString& cliente, const QString& vendedor,
                                    const QString& dia, double total, double desconto)
{
    // The stored total is already net, so the gross is rebuilt: a total of 90 with a discount of
    // 10 gives 100, and the percentage is 10.
    const double bruto = total + desconto;
    // Customer and salesperson are cut before they are padded, because padding alone never
    // shortens a text and a long name would push the later columns out of place.
    return numero + "-" + EsquerdaDemonstrativo(18, cliente.left(18)) + "-" +
           EsquerdaDemonstrativo(8, vendedor.left(8)) + "-" + dia + "-" +
           DireitaDemonstrativo(8, NumeroDemonstrativo(8, bruto)) + "-" +
           DireitaDemonstrativo(5, NumeroDemonstrativo(5, PercentualDemonstrativo(desconto, bruto))) + "%" +
           DireitaDemonstrativo(6, NumeroDemonstrativo(6, desconto)) + "-" +
           DireitaDemonstrativo(8, NumeroDemonstrativo(8, total));
}

} // namespace

QString NumeroDemonstrativo(int digitos, double valor)
{
    const double absoluto = std::abs(valor);
    // Counts the digits before the decimal comma: 1234.5 has a logarithm of about 3.09, so 3 + 1 =
    // 4. Below 1 the count is 0, which also keeps log10 away from zero.
    const int inteiros = absoluto >= 1 ? int(std::floor(std::log10(absoluto))) + 1 : 0;
    // With 5 digits, 123456 does not fit and prints as 1,2346E+05: one digit before the comma and
    // digitos - 1 after it.
    if (inteiros > digitos)
        return QString::number(valor, 'E', digitos - 1).replace('.', ',');
    // Rounding is needed only when fewer than two decimals are left: with 5 digits, 1234.56 has
    // one left and becomes 1234.6, while 123.45 has two and passes unchanged.
    if (const int casas = digitos - inteiros; casas < 2) {
        const double escala = std::pow(10.0, casas);
        valor = std::round(valor * escala) / escala;
    }
    return ValorCaixaTexto(valor);
}

std::vector<LinhaDemonstrativo> LinhasDemonstrativoVenda(const FiltroRelatorioCaixa& filtro,
                                                         const ProgressoRelatorio& progresso)
{
    const auto avancar = [&progresso](int etapa, int atual, int maximo) {
        AvancarProgresso(progresso, etapa, atual, maximo);
    };
    std::vector<LinhaDemonstrativo> linhas;
    const auto escrever = [&linhas](const QString& tipo, const QString& texto) {
        linhas.push_back({.tipo = tipo, .texto = texto});
    };
    // Both ends are reduced to whole days, and the queries below include both of them.
    const QString inicio = DiaSql(DiaRelatorioCaixa(filtro.inicio));
    const QString fim = DiaSql(DiaRelatorioCaixa(filtro.fim));
    const QString moeda = SimboloMoeda;

    // FormaPagamento, Vendedor, Documento, Valor, NumeroDocumento, DataEmissao
    const auto caixa = LinhasTill(
        "select FormaPagamento,Vendedor,Documento,Valor,NumeroDocumento,DataEmissao from caixa where " +
        MontarCondicaoRelatorioCaixa(filtro).condicao + " order by Recno");
    const int nCaixa = int(caixa.size());

    // 3: the totals per payment form, each form's line once with its final total.
    double inicial = 0, trocas = 0, entradas = 0;
    // Kept apart from the output until the pass is over, because any later cash row may still
    // change a form's total. The hash holds positions in this vector, which stay valid as it
    // grows.
    std::vector<LinhaDemonstrativo> formas;
    QHash<QString, size_t> posicao;
    // A form's line is found as the work table finds it (by its index on type and form): texts
    // differing only in letters, accents or the blanks after them add to one line, which shows the
    // text of the first.
    const auto somarForma = [&](const QString& forma, double valor) {
        if (const auto it = posicao.constFind(ChaveDoTexto(forma)); it != posicao.constEnd()) {
            formas[*it].valor += valor;
            return;
        }
        posicao.insert(ChaveDoTexto(forma), formas.size());
        formas.push_back({.tipo = "3", .forma = forma, .valor = valor});
    };
    // The tests below are independent ifs, not a chain: one row can change a summary figure and a
    // form's total at once. The sign and the first characters of the payment form decide which of
    // them apply.
    for (int i = 0; i < nCaixa; ++i) {
        avancar(1, i + 1, nCaixa);
        const QStringList& r = caixa[size_t(i)];
        const QString& forma = r.at(0);
        const double valor = r.at(3).toDouble();
        if (r.at(2).startsWith("CV -"))
            continue;
        // The opening balance is added to the form named in Vendedor, since its own FormaPagamento
        // only marks the kind of movement.
        if (forma == " CAIXA INICIAL") {
            inicial += valor;
            somarForma(r.at(1), valor);
        }
        if (forma.left(5) == "( # )")
            trocas += valor;
        // Money going out lowers the form named in Vendedor: a row of -50 with "Dinheiro" there
        // takes 50 off that line. Forms starting with a blank are left out, so a negative opening
        // balance is not added twice.
        if (valor < 0 && !forma.startsWith(' '))
            somarForma(r.at(1), valor);
        // An ordinary receipt counts under its own form. The bracket test keeps marked movements
        // such as "( + )" out, as those name their form in Vendedor and are handled next.
        if (valor > 0 && !forma.startsWith('(') && !forma.startsWith(' '))
            somarForma(forma, valor);
        if (valor > 0 && forma.left(5) == "( + )") {
            entradas += valor;
            somarForma(r.at(1), valor);
        }
    }
    escrever("3", TituloDemonstrativo("-- Tipos de Recebimento "));
    // The text is made only now that the totals are final. These lines keep their form as well,
    // while the section title has an empty one and so sorts before them.
    for (LinhaDemonstrativo& l : formas) {
        l.texto = EsquerdaDemonstrativo(40, l.forma) + "   " +
                  DireitaDemonstrativo(10, NumeroDemonstrativo(10, l.valor));
        linhas.push_back(l);
    }

    // 2: what was paid out of the till.
    double despesas = 0;
    escrever("2", TituloDemonstrativo("-- Despesas Efetuadas pelo Caixa "));
    for (int i = 0; i < nCaixa; ++i) {
        avancar(2, i + 1, nCaixa);
        const QStringList& r = caixa[size_t(i)];
        if (r.at(2).startsWith("CV -") || !r.at(0).startsWith("( - )"))
            continue;
        const double valor = r.at(3).toDouble();
        despesas += valor;
        // mid(6, 40) drops the six characters of "( - ) " and keeps the description. The amount is
        // negated, so a payment stored as -30 prints as 30.
        escrever("2", EsquerdaDemonstrativo(40, r.at(0).mid(6, 40)) + "   " +
                          DireitaDemonstrativo(10, NumeroDemonstrativo(10, -valor)));
    }
    // The sum follows the stored sign, so it is turned round here: -30 and -20 become 50, which
    // the summary then subtracts.
    despesas = -despesas;

    // 7 and 6: the period's documents, in date order.
    // Numero, maquina, Empresa, Tipo, Data, Cliente, Vendedor, Total, DescontoTotal, Placa, Observacao
    const auto vendas = LinhasTill(
        "select Numero,maquina,Empresa,Tipo,Data,Cliente,Vendedor,Total,DescontoTotal,Placa,Observacao "
        "from venda where data>=" +
        inicio + " and data<=" + fim + " order by data");
    const int nVendas = int(vendas.size());
    const QString colunas = "  Numero   -     Cliente      -Vendedor-  Data  -" + moeda +
                            " Bruto-  Desconto  - " + moeda + " Liq.";
    int quantidade = 0;
    double desconto = 0, bruto = 0, liquido = 0;
    escrever("7", TituloDemonstrativo("-- Vendas Canceladas "));
    escrever("7", colunas);
    for (int i = 0; i < nVendas; ++i) {
        avancar(3, i + 1, nVendas);
        const QStringList& v = vendas[size_t(i)];
        // Only type "C" documents belong here. The till and company filter is applied in code, as
        // the query selects by date alone.
        if (v.at(3) != "C" || !DocumentoDoFiltro(v.at(0), v.at(1), v.at(2), filtro))
            continue;
        const double total = v.at(7).toDouble(), descontoTotal = v.at(8).toDouble();
        ++quantidade;
        desconto += descontoTotal;
        bruto += total + descontoTotal;
        liquido += total;
        // A cancelled sale shows the number it had before it was cancelled.
        escrever("7", LinhaDocumentoDemonstrativo(v.at(9), v.at(5), v.at(6), DiaDemonstrativo(v.at(4)), total,
                                                  descontoTotal));
        escrever("7", v.at(10).left(80));
    }
    // The percentage is worked out from the summed discount and gross, not as an average of the
    // lines' percentages.
    escrever("7",
             "Vendas Canceladas = " + ContagemDemonstrativo(quantidade) + BrancosDemonstrativo(18) +
                 DireitaDemonstrativo(10, NumeroDemonstrativo(10, bruto)) + "-" +
                 DireitaDemonstrativo(5, NumeroDemonstrativo(5, PercentualDemonstrativo(desconto, bruto))) +
                 "%" + BrancosDemonstrativo(7 - NumeroDemonstrativo(10, desconto).size()) +
                 NumeroDemonstrativo(7, desconto) + "-" +
                 DireitaDemonstrativo(10, NumeroDemonstrativo(10, liquido)));

    // The counter is reused and must restart, whereas the sums get new variables, so cancelled
    // sales do not leak into the summary.
    quantidade = 0;
    double brutoVendas = 0, descontoVendas = 0, brutoComDesconto = 0, liquidoComDesconto = 0;
    escrever("6", TituloDemonstrativo("-- Vendas que Tiveram Desconto "));
    escrever("6", colunas);
    for (int i = 0; i < nVendas; ++i) {
        avancar(4, i + 1, nVendas);
        const QStringList& v = vendas[size_t(i)];
        if (v.at(3) != "1" || !DocumentoDoFiltro(v.at(0), v.at(1), v.at(2), filtro))
            continue;
        const double total = v.at(7).toDouble(), descontoTotal = v.at(8).toDouble();
        // This must come before the discount test, because the summary wants the gross of every
        // type "1" sale. With one sale of 100 and another of 90 after a discount of 10,
        // brutoVendas is 200 but brutoComDesconto only 100.
        brutoVendas += total + descontoTotal;
        if (descontoTotal <= 0)
            continue;
        ++quantidade;
        descontoVendas += descontoTotal;
        brutoComDesconto += total + descontoTotal;
        liquidoComDesconto += total;
        escrever("6", LinhaDocumentoDemonstrativo(v.at(0), v.at(5), v.at(6), DiaDemonstrativo(v.at(4)), total,
                                                  descontoTotal));
    }
    escrever("6", "Numero de Vendas = " + ContagemDemonstrativo(quantidade) + BrancosDemonstrativo(19) +
                      DireitaDemonstrativo(10, NumeroDemonstrativo(10, brutoComDesconto)) + "-" +
                      DireitaDemonstrativo(5, NumeroDemonstrativo(5, PercentualDemonstrativo(
                                                                         descontoVendas, brutoComDesconto))) +
                      "%" + DireitaDemonstrativo(7, NumeroDemonstrativo(7, descontoVendas)) + "-" +
                      DireitaDemonstrativo(10, NumeroDemonstrativo(10, liquidoComDesconto)));

    // 5: the receivables of the period still to come in (card receivables are the card
    // company's, not pending).
    const auto receber =
        LinhasTill("select Empresa,Documento,Anexado,Maquina,Tipo,FormaPagamento,ValorPrevisto,"
                   "Cliente,DataVencimento,DataDocumento from recpag where DataDocumento>=" +
                   inicio + " and DataDocumento<=" + fim + " order by DataDocumento");
    escrever("5", TituloDemonstrativo("-- Recebimentos Pendentes "));
    escrever("5",
             "    Numero    -        Cliente         - Forma Pag - Emiss  - Venci. - " + moeda + " Valor ");
    quantidade = 0;
    double pendente = 0;
    for (int i = 0; i < int(receber.size()); ++i) {
        avancar(5, i + 1, int(receber.size()));
        const QStringList& p = receber[size_t(i)];
        // A receivable belongs to the till if any of three places names it: characters 10 and 11
        // of the document number, Anexado or Maquina. These are lowered before comparing, so the
        // filter's till has to arrive in lower case.
        const bool doCaixa = filtro.caixa.isEmpty() || p.at(1).mid(9, 2).toLower() == filtro.caixa ||
                             p.at(2).toLower() == filtro.caixa || p.at(3).toLower() == filtro.caixa;
        // Rows of type "2" are kept, and a payment form is dropped when the word for card appears
        // anywhere in it, not just at the start.
        if ((!filtro.empresa.isEmpty() && p.at(0) != filtro.empresa) || !doCaixa || p.at(4) != "2" ||
            p.at(5).contains(QString::fromUtf8("CARTÃO")))
            continue;
        ++quantidade;
        pendente += p.at(6).toDouble();
        escrever("5", p.at(1) + "-" + EsquerdaDemonstrativo(23, p.at(7).left(23)) + "-" +
                          EsquerdaDemonstrativo(11, p.at(5).left(11)) + "-" + DiaDemonstrativo(p.at(9)) +
                          "-" + DiaDemonstrativo(p.at(8)) + "-" +
                          DireitaDemonstrativo(10, NumeroDemonstrativo(10, p.at(6).toDouble())));
    }
    escrever("5", "Numero Pendencias = " + ContagemDemonstrativo(quantidade) + BrancosDemonstrativo(43) +
                      DireitaDemonstrativo(10, NumeroDemonstrativo(10, pendente)));

    // 4: every cash in, a cancelled sale's too.
    escrever("4", TituloDemonstrativo("-- Detalhe do Recebimento do Caixa "));
    escrever("4",
             "    Numero     -              Cliente                   -  Emissao -   " + moeda + " Valor   ");
    quantidade = 0;
    double recebido = 0;
    for (int i = 0; i < nCaixa; ++i) {
        // Reports under the same step number as the receivables, so the count within step 5 starts
        // over here.
        avancar(5, i + 1, nCaixa);
        const QStringList& r = caixa[size_t(i)];
        if (!r.at(0).startsWith("( +"))
            continue;
        ++quantidade;
        recebido += r.at(3).toDouble();
        // The blanks fill the movement text up to 40 columns: a text of 20 characters gets 20 of
        // them.
        escrever("4", r.at(4) + " -" + r.at(0) + BrancosDemonstrativo(40 - r.at(0).left(36).size()) + "- " +
                          DiaDemonstrativo(r.at(5)) + " -" +
                          DireitaDemonstrativo(11, NumeroDemonstrativo(10, r.at(3).toDouble())));
    }
    escrever("4", "Qtde  Recebimento = " + ContagemDemonstrativo(quantidade) + BrancosDemonstrativo(43) +
                      DireitaDemonstrativo(10, NumeroDemonstrativo(10, recebido)));

    // 1: the summary.
    avancar(6, 0, 0);
    escrever("1", TituloDemonstrativo("-- Resumo Geral "));
    // Every figure is shown as a positive amount with its sign in the label. Exchanges are printed
    // but take no part in the balance: 100 opening, 500 gross, 20 other entries, 30 expenses and
    // 10 discounts give 580, whatever the exchanges were.
    const std::pair<const char*, double> resumo[] = {
        {"Saldo Inicial do Caixa    (+)", inicial},
        {"Total Bruto das Venda     (+)", brutoVendas},
        {"Entradas Diversas         (+)", entradas},
        {"Descontos                 (-)", descontoVendas},
        {"Devolução / Troca         (#)", trocas},
        {"Despesas                  (-)", despesas},
        {"Saldo Liquido do Caixa    (=)", inicial + brutoVendas + entradas - despesas - descontoVendas},
    };
    for (const auto& [rotulo, valor] : resumo)
        escrever("1", QString::fromUtf8(rotulo) + DireitaDemonstrativo(10, NumeroDemonstrativo(10, valor)));
    return linhas;
}

int PreencherDemonstrativoVenda(const FiltroRelatorioCaixa& filtro, Connection& trabalho,
                                const ProgressoRelatorio& progresso)
{
    const QString tabela = TabelaFechamentoCaixa();
    LimparTabela(tabela, "Tmp"); // makes a missing work table; the rows go below, in one unit
    // The lines are worked out before the transaction starts, so the long reading of sales and
    // receivables does not hold it open.
    const std::vector<LinhaDemonstrativo> linhas = LinhasDemonstrativoVenda(filtro, progresso);
    // One group of values per line, sent in blocks of 500 to limit the length of a statement:
    // 1,200 lines take three inserts.
    QStringList valores;
    for (const LinhaDemonstrativo& l : linhas)
        valores << "(" + ColocarAspas(l.tipo) + "," + ColocarAspas(l.forma) + "," + ValorSql(l.valor) + "," +
                       ColocarAspas(l.texto) + ")";
    // The delete and all the inserts form one unit, so the old statement is replaced only when the
    // new one is complete.
    Transaction unidade(trabalho);
    trabalho.execute("delete from " + tabela);
    // In written order, so that Recno keeps it within a section.
    for (qsizetype i = 0; i < valores.size(); i += 500)
        trabalho.execute("insert into " + tabela + " (Tipo,Forma,Valor,Totalizador) values " +
                         valores.mid(i, 500).join(','));
    unidade.commit();
    return int(linhas.size());
}
