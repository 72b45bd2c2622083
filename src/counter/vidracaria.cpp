/*
 * Works out the areas and prices of sheet pieces, keeps the pieces in a table of this machine and
 * hands them to a document or to the counter's sale. Lengths are rounded by the free functions in
 * whole thousandths, and `CalcularPecaVidro` turns them into areas and a price. `Gravar` checks,
 * recomputes and stores a piece, `Pecas` reads the rows back, and `Transferir` checks them again
 * before writing inside a transaction on the destination's connection. `GarantirTabelaPecas` has
 * to run before the methods that read or write pieces, since they take the table for granted.
 */
#include "counter/vidracaria.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/table_declaration.h"
#include "core/documents/escolha_preco.h"
#include "core/documents/stock_postings.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "schema/table_registry.h"

#include <QLocale>
#include <cmath>

namespace {

// Lengths are judged in whole thousandths of a metre, as they are typed and shown.
qint64 MilesimosVidro(double valor)
{
    // Halves go up. The 1e-9 keeps a half that binary storage left a hair too low from falling to
    // the thousandth below.
    return qint64(std::floor(valor * 1000 + 0.5 + 1e-9));
}

double ArredondaPasso(double valor, int passo)
{
    // The lengths just past the start of the first two metres are read as typed (on the value
    // itself, before it is written with three decimals).
    const auto entre = [valor](double de, double ate) { return valor >= de - 1e-9 && valor <= ate + 1e-9; };
    // Without this exit 1.005 would become 1.1 at a step of 100. The exception stops at the second
    // metre: 2.005 does become 2.1.
    if (entre(0.001, 0.009) || entre(1.001, 1.009))
        return valor;
    const qint64 m = MilesimosVidro(valor);
    const qint64 inteiro = m / 1000;
    qint64 t = m % 1000;
    // Integer division after adding step - 1 raises to the next step and leaves exact multiples
    // alone: for 1.234, t = 234 gives 300 at step 100 (1.3) and 250 at step 50 (1.25). A t of 950
    // at step 100 gives 1000, which carries into the next metre in the sum below.
    t = (t + passo - 1) / passo * passo;
    return double(inteiro) + double(t) / 1000.0;
}

const QLocale& LocalVidro()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Text for people, with a decimal comma: 1.5 at three decimals is "1,500". Numbers placed in the
// SQL statements go through `ValorSql` instead.
QString NumeroVidro(double valor, int decimais)
{
    return LocalVidro().toString(valor, 'f', decimais);
}

QString QtdeVidro(double qtde)
{
    // Whole quantities lose their decimals: 2 prints as "2", 2.5 as "2,500".
    return qtde == std::floor(qtde) ? NumeroVidro(qtde, 0) : NumeroVidro(qtde, 3);
}

// The printer's Latin-1 without accents or control codes: a name holding a printer command
// must not reach the printer as one.
QByteArray TextoImpressoVidro(const QString& texto)
{
    // Accents go first, while the text is still Unicode. Each control byte then becomes one space
    // rather than vanishing, so the length is kept. The unsigned cast matters where char is
    // signed: bytes from 0x80 up would otherwise compare as negative and be blanked too.
    QByteArray b = RemoverAcentos(texto).toLatin1();
    for (char& c : b)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return b;
}

QByteArray CentradoVidro(const QString& texto)
{
    // The cut to 79 columns comes before the padding is computed, so the padding cannot be
    // negative. A 19-character title gets 30 spaces in front.
    const QByteArray t = TextoImpressoVidro(texto).left(79);
    return QByteArray((79 - t.size()) / 2, ' ') + t;
}

// Gives for example " [Q=2 A=1,500 L=0,800]". The lines handed on carry an area as their quantity,
// so the piece count and the measures survive only in this text.
QString SufixoVidro(const PecaVidro& p)
{
    return " [Q=" + QtdeVidro(p.qtde) + " A=" + NumeroVidro(p.altura, 3) + " L=" + NumeroVidro(p.largura, 3) +
           "]";
}

QString Aspas(const QString& t)
{
    return ColocarAspas(t);
}

QString PrimeiroVidro(Connection& c, const QString& sql)
{
    const ResultSet r = c.query(sql);
    // No row, no column and a null all come back as empty text, which `TransferirBalcao` reads as
    // "no such line".
    return r.rows.empty() || r.rows[0].empty() ? QString() : r.rows[0][0].value_or(QString());
}

double NumeroCampoVidro(const std::optional<QString>& v)
{
    return v ? v->toDouble() : 0;
}

} // namespace

double Arredonda100(double valor)
{
    return ArredondaPasso(valor, 100);
}

double Arredonda50(double valor)
{
    return ArredondaPasso(valor, 50);
}

double Arredonda10(double valor)
{
    // The value is cut to cents, then raised to the next 1000 cents: 20.009 is cut to 2000 and
    // stays 20, while 20.01 gives 2001 and becomes 30. The 1e-9 keeps a product such as
    // 2000.9999999 from losing a cent.
    const qint64 centavos = qint64(std::floor(valor * 100 + 1e-9));
    return double((centavos + 999) / 1000 * 1000) / 100.0;
}

ArredondamentoVidro ArredondamentoProduto(const QString& estoqueExtra3)
{
    // Compared untrimmed, unlike the 5 below: " 10" fails here, then reads as the number 10 and
    // ends as no rounding.
    if (estoqueExtra3 == "10")
        return ArredondamentoVidro::Decimo;
    bool ok = false;
    const int n = estoqueExtra3.trimmed().toInt(&ok);
    return ok && n == 5 ? ArredondamentoVidro::Meio : ArredondamentoVidro::Nenhum;
}

double AplicarArredondamento(ArredondamentoVidro modo, double valor)
{
    switch (modo) {
    case ArredondamentoVidro::Decimo:
        return Arredonda100(valor);
    case ArredondamentoVidro::Meio:
        return Arredonda50(valor);
    case ArredondamentoVidro::Nenhum:
        break;
    }
    return valor;
}

double AlturaCobrada(double altura)
{
    const qint64 m = MilesimosVidro(altura);
    // Compared in thousandths, so 1.9104 counts as 1910 and stays as typed, while 1.911 is charged
    // as 2.20.
    return m > 1910 && m <= 2200 ? 2.20 : altura;
}

// With the tenth, a piece of 1.95 by 0.83, quantity 2, at 100 per m²: the height is first charged
// as 2.20, the width rounds to 0.9, so cortar = 3.237, cobrar = 3.96 and base = 198. The minimum
// height has to be applied before the rounding. `total` is left alone here; `Gravar` sets it.
void CalcularPecaVidro(PecaVidro& p, ArredondamentoVidro modo)
{
    const double h = AplicarArredondamento(modo, AlturaCobrada(p.altura));
    const double l = AplicarArredondamento(modo, p.largura);
    p.cortar = p.altura * p.largura * p.qtde;
    p.cobrar = h * l * p.qtde;
    p.base = h * l * p.unitario;
}

// A height of 1.95 gives 2.2 in both rounding modes; one of 2.31 gives 2.4 with the tenth and
// stays 2.31 with the twentieth.
double CentroVidro(const PecaVidro& p, ArredondamentoVidro modo, bool alturaAlterada)
{
    if (modo == ArredondamentoVidro::Nenhum)
        return alturaAlterada ? p.altura : p.largura;
    if (!alturaAlterada)
        return AplicarArredondamento(modo, p.largura);
    if (MilesimosVidro(p.altura) <= 1910)
        return AplicarArredondamento(modo, p.altura);
    // Above 1.91 m the tenth rounds the charged height; the twentieth shows it unrounded.
    return modo == ArredondamentoVidro::Decimo ? AplicarArredondamento(modo, AlturaCobrada(p.altura))
                                               : AlturaCobrada(p.altura);
}

// The three connections are held by reference, so they must outlive this object.
Vidracaria::Vidracaria(ChamadaVidracaria chamada, Connection& pecas, Connection& rede, Connection& balcao)
    : chamada_(std::move(chamada)), pecas_(pecas), rede_(rede), balcao_(balcao)
{}

QString Vidracaria::TabelaPecas()
{
    // The machine code in the name gives each workstation its own rows, which is why `Limpar` can
    // empty the table without a filter.
    return "tempvidro" + CodigoMaquina.toLower();
}

QString Vidracaria::TabelaBalcao()
{
    return "itbalcao" + CodigoMaquina.toLower();
}

void Vidracaria::GarantirTabelaPecas()
{
    try {
        // A probe that fetches no rows; it is run for the error a missing table raises.
        pecas_.query("select recno from " + TabelaPecas() + " limit 0");
    } catch (const SqlError& e) {
        // Any other failure goes on to the caller, since creating a table would not answer it. The
        // `throw` after a failed creation likewise passes on the original error.
        if (e.kind() != SqlError::Kind::MissingTable)
            throw;
        // The creation routines answer from the catalogue, which still lists what it last read.
        RenovarCatalogoEstrutura();
        if (!CriarTabelaRegistrada("CriaTmpVidro", &pecas_))
            throw;
    }
}

std::vector<PecaVidro> Vidracaria::Pecas() const
{
    std::vector<PecaVidro> pecas;
    // The column order is tied to the indexes l[0] to l[10] below; change both together. Sorting
    // by code keeps the pieces of one product next to each other on the sheet and in the transfer.
    const ResultSet r = pecas_.query(
        "select recno,codigo,descricao,qtde,altura,largura,cortar,cobrar,unitario,base,total from " +
        TabelaPecas() + " order by codigo,recno");
    for (const auto& l : r.rows) {
        PecaVidro p;
        p.recno = l[0].value_or(QString());
        p.codigo = l[1].value_or(QString());
        p.descricao = l[2].value_or(QString());
        p.qtde = NumeroCampoVidro(l[3]);
        p.altura = NumeroCampoVidro(l[4]);
        p.largura = NumeroCampoVidro(l[5]);
        p.cortar = NumeroCampoVidro(l[6]);
        p.cobrar = NumeroCampoVidro(l[7]);
        p.unitario = NumeroCampoVidro(l[8]);
        p.base = NumeroCampoVidro(l[9]);
        p.total = NumeroCampoVidro(l[10]);
        pecas.push_back(p);
    }
    return pecas;
}

QString Vidracaria::ProdutoPeca(PecaVidro& p, const QString& tipoPreco) const
{
    const ResultSet r = rede_.query("select descricao,recno from estoque where codigo=" + Aspas(p.codigo) +
                                    " and empresa=" + Aspas(EmpresaLocal) + " limit 1");
    // The refusal leaves the piece exactly as it came in.
    if (r.rows.empty())
        return NomeUsuario + ", produto não encontrado !!!";
    p.descricao = r.rows[0][0].value_or(QString());
    const QString recno = r.rows[0][1].value_or(QString());
    // The chosen price is shared global state. Clearing it first means a choice that sets nothing
    // leaves a price of 0, which `RecusaPeca` refuses, and not the price of the product before.
    PrecoEscolhido = "0";
    if (PrepararEscolhaPreco(recno, tipoPreco).mostrarJanela)
        GanchosNegocio::atual().EscolherPreco(recno, tipoPreco);
    p.unitario = TextoParaValor(PrecoEscolhido);
    CalcularPecaVidro(p, ArredondamentoPeca(p.codigo).value_or(ArredondamentoVidro::Nenhum));
    return {};
}

std::optional<ArredondamentoVidro> Vidracaria::ArredondamentoPeca(const QString& codigo) const
{
    const ResultSet r = rede_.query("select EstoqueExtra3 from estoque where codigo=" + Aspas(codigo) +
                                    " and empresa=" + Aspas(EmpresaLocal) + " limit 1");
    // "Product gone" is kept apart from "no rounding": a null or empty setting on an existing
    // product gives `Nenhum`, and `Gravar` then does recompute the areas.
    if (r.rows.empty())
        return std::nullopt;
    return ArredondamentoProduto(r.rows[0][0].value_or(QString()));
}

QString Vidracaria::RecusaPeca(const PecaVidro& p) const
{
    if (p.codigo.trimmed().isEmpty())
        return NomeUsuario + ", código do produto não pode ficar em branco !!!";
    if (p.altura == 0)
        return NomeUsuario + ", Altura não pode ficar zerada !!!";
    if (p.largura == 0)
        return NomeUsuario + ", Largura não pode ficar zerada !!!";
    // Tested after rounding to cents because `TransferirBalcao` divides by that same rounded
    // price: 0.004 is not zero, but it would divide as zero.
    if (Arredondar2(p.unitario) == 0)
        return NomeUsuario + ", o produto [" + p.codigo +
               "] está sem preço por metro quadrado, informe o preço de venda no cadastro !!!";
    return {};
}

QString Vidracaria::Gravar(PecaVidro& p)
{
    if (const QString recusa = RecusaPeca(p); !recusa.isEmpty())
        return recusa;
    if (const auto modo = ArredondamentoPeca(p.codigo))
        CalcularPecaVidro(p, *modo);
    // Must follow the recomputation above, since it uses the fresh `cobrar`: 3.96 m² at 100 gives
    // 396. Only the product is rounded, not the area.
    p.total = Arredondar2(p.cobrar * p.unitario);
    const QString valores = "codigo=" + Aspas(p.codigo) + ",descricao=" + Aspas(p.descricao) +
                            ",qtde=" + ValorSql(p.qtde) + ",altura=" + ValorSql(p.altura) +
                            ",largura=" + ValorSql(p.largura) + ",cortar=" + ValorSql(p.cortar) +
                            ",cobrar=" + ValorSql(p.cobrar) + ",unitario=" + ValorSql(p.unitario) +
                            ",base=" + ValorSql(p.base) + ",total=" + ValorSql(p.total);
    if (p.recno.isEmpty()) {
        pecas_.execute("insert into " + TabelaPecas() + " set " + valores);
        // Writing the new number back into the piece makes a second `Gravar` of the same object
        // update this row instead of adding another.
        p.recno = QString::number(pecas_.lastInsertId());
    } else {
        pecas_.execute("update " + TabelaPecas() + " set " + valores + " where recno=" + Aspas(p.recno));
    }
    return {};
}

void Vidracaria::Excluir(const QString& recno)
{
    pecas_.execute("delete from " + TabelaPecas() + " where recno=" + Aspas(recno));
}

void Vidracaria::Limpar()
{
    pecas_.execute("delete from " + TabelaPecas());
}

QString Vidracaria::Transferir(bool orcamento)
{
    // Read once, so the rows that are checked are the very rows handed on. The checks finish for
    // all pieces before anything is written.
    const std::vector<PecaVidro> pecas = Pecas();
    if (pecas.empty())
        return NomeUsuario + ", não existem produtos para Transferir !!!";
    // Every piece passes the save's checks again: one stored before a price was required
    // would make a counter line divide by nothing.
    for (const PecaVidro& p : pecas)
        if (const QString recusa = RecusaPeca(p); !recusa.isEmpty())
            return recusa;
    // The document path does not look at `orcamento`.
    if (chamada_.documento())
        TransferirDocumento(pecas);
    else
        TransferirBalcao(pecas, orcamento);
    return {};
}

void Vidracaria::TransferirDocumento(const std::vector<PecaVidro>& pecas)
{
    Transaction unidade(rede_);
    for (const PecaVidro& p : pecas) {
        const ResultSet r = rede_.query(
            "select "
            "descricao,codigofornecedor,Detalhada,ClassificacaoFiscal,icms,ReducaoBase,tributaria,natureza,"
            "unidade from estoque where codigo=" +
            Aspas(p.codigo) + " and empresa=" + Aspas(chamada_.empresa) + " limit 1");
        // Nine empty values, one per selected column, stand in when the product is not found: its
        // texts are then empty, its rates 0 and its description just the measures. The indexes
        // given to `campo` follow the order of the select.
        std::vector<std::optional<QString>> produto(9);
        if (!r.rows.empty())
            produto = r.rows[0];
        const auto campo = [&produto](int i) { return produto[size_t(i)].value_or(QString()); };
        const QString sufixo = SufixoVidro(p);
        // Values and columns match by position. `Qtde` receives the charged area, so that price
        // times quantity gives the line's total; the four zeros are the discounts and surcharges.
        rede_.execute("insert into vendadet "
                      "(Numero,Empresa,maquina,Data,Codigo,Tipo,Descricao,CodigoFornecedor,detalhada,"
                      "ClassificacaoFiscal,PrecoVenda,Total,Icms,ReducaoBase,Qtde,desconto,acrescimo,"
                      "vldesconto,vlacrescimo,"
                      "sittrib,natureza,unidade) values (" +
                      QStringList{Aspas(chamada_.numero),
                                  Aspas(chamada_.empresa),
                                  Aspas(chamada_.maquina),
                                  // Dated on the working date, as every item of the document.
                                  Aspas(DataHoje().toString("yyyy-MM-dd")),
                                  Aspas(p.codigo),
                                  Aspas(chamada_.tipo),
                                  Aspas(campo(0) + sufixo),
                                  Aspas(campo(1)),
                                  Aspas(campo(2) + sufixo),
                                  Aspas(campo(3)),
                                  ValorSql(p.unitario),
                                  ValorSql(p.total),
                                  ValorSql(campo(4).toDouble()),
                                  ValorSql(campo(5).toDouble()),
                                  ValorSql(p.cobrar),
                                  "0",
                                  "0",
                                  "0",
                                  "0",
                                  Aspas(campo(6)),
                                  Aspas(campo(7)),
                                  Aspas(campo(8))}
                          .join(',') +
                      ")");
        // Stock is posted with the charged area, the same quantity the line carries, not with the
        // number of pieces.
        AtualizarSaldoEstoque({}, chamada_.empresa, "codigo", p.codigo, NumeroVidro(p.cobrar, 4),
                              chamada_.tipo, {});
    }
    unidade.commit();
    // Emptied only after the commit: the pieces are on another connection, outside this
    // transaction, and must still be there to try again if an insert fails.
    Limpar();
}

void Vidracaria::TransferirBalcao(const std::vector<PecaVidro>& pecas, bool orcamento)
{
    const QString tabela = TabelaBalcao();
    Transaction unidade(balcao_);
    // One line is removed per piece, and all removals come before the first insert. Inside the
    // loop below they would delete lines this same transfer had just written.
    for (const PecaVidro& p : pecas)
        balcao_.execute("delete from " + tabela + " where lower(codigo)=lower(" + Aspas(p.codigo) +
                        ") limit 1");
    for (const PecaVidro& p : pecas) {
        // Cannot be zero here, because `Transferir` has already refused such pieces using the same
        // rounding.
        const double preco = Arredondar2(p.unitario);
        const QString linha =
            orcamento ? QString()
                      : PrimeiroVidro(balcao_, "select recno from " + tabela + " where lower(codigo)=lower(" +
                                                   Aspas(p.codigo) + ") limit 1");
        if (!linha.isEmpty()) {
            // The pieces of one product on one line: their amounts add up, and the quantity stays
            // the line's total over its price.
            const double total = Arredondar2(
                PrimeiroVidro(balcao_, "select total from " + tabela + " where recno=" + Aspas(linha))
                    .toDouble() +
                p.total);
            // At a price of 10, a line of 30 joined by a piece of 45 becomes total 75 and quantity
            // 7.5. Dividing the sum avoids piling up the rounding of each separate quantity.
            balcao_.execute("update " + tabela + " set total=" + ValorSql(total) + ",qtde=" +
                            ValorSql(ArredondarN(3, total / preco)) + " where recno=" + Aspas(linha));
            continue;
        }
        // The product comes from this workstation's company, whereas the document path uses the
        // company named in the call.
        const ResultSet r =
            rede_.query("select descricao,codigofornecedor,unidade,tributaria from estoque where "
                        "codigo=" +
                        Aspas(p.codigo) + " and empresa=" + Aspas(EmpresaLocal) + " limit 1");
        std::vector<std::optional<QString>> produto(4);
        if (!r.rows.empty())
            produto = r.rows[0];
        const auto campo = [&produto](int i) { return produto[size_t(i)].value_or(QString()); };
        const QString descricao = campo(0) + SufixoVidro(p);
        // The quantity is worked back from the total: 396 at a price of 100 gives 3.96.
        balcao_.execute(
            "insert into " + tabela +
            " (codigo,codigofornecedor,descricao,detalhada,precovenda,sittrib,unidade,imprimiu,tipo,"
            "comissao,vlcomissao,vendedor,total,qtde) values (" +
            QStringList{Aspas(p.codigo), Aspas(campo(1)), Aspas(descricao), Aspas(descricao), ValorSql(preco),
                        Aspas(campo(3)), Aspas(campo(2)), "' '", Aspas(chamada_.origem), "0", "0",
                        Aspas(chamada_.vendedor), ValorSql(p.total),
                        ValorSql(ArredondarN(3, p.total / preco))}
                .join(',') +
            ")");
    }
    // The pieces are not cleared here, unlike on the document path; they stay until `Limpar` or
    // `Excluir` removes them.
    unidade.commit();
}

QList<QByteArray> Vidracaria::FolhaMedicoes(const QString& empresa, const QString& cliente,
                                            const QString& vendedor, const QString& entrega) const
{
    QList<QByteArray> l{" ", " ", " "};
    // The control code is added after the text has been filtered, which would have turned it into
    // a space, and it takes no part in the centring.
    l << QByteArray("\x0f") + CentradoVidro(empresa);
    l << "";
    l << CentradoVidro("Medicoes para Corte");
    l << "";
    l << "Cliente:" + TextoImpressoVidro(cliente);
    l << "Vendedor:" + TextoImpressoVidro(vendedor);
    l << "Previsao Entrega:" + TextoImpressoVidro(entrega);
    l << "";
    l << "  Qtde  |            Descricao              | Altura | Largura | Metro | Total ";
    l << "";
    // Reads the stored rows, so a piece not yet saved is not on the sheet. The description is cut
    // to 35 characters; the numbers are only padded, so a longer one widens its column.
    for (const PecaVidro& p : Pecas())
        l << (QtdeVidro(p.qtde).rightJustified(8) + "|").toLatin1() +
                 TextoImpressoVidro(p.descricao).left(35).leftJustified(35) +
                 ("|" + NumeroVidro(p.altura, 3).rightJustified(6) + " | " +
                  NumeroVidro(p.largura, 3).rightJustified(6) + "|" +
                  NumeroVidro(p.cobrar, 2).rightJustified(7) + "|" +
                  NumeroVidro(p.total, 2).rightJustified(7))
                     .toLatin1();
    l << "";
    // Blank lines feed the paper on past the last piece.
    for (int i = 0; i < 10; ++i)
        l << "";
    return l;
}
