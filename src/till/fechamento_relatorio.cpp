#include "till/fechamento_relatorio.h"

#include "till/sql_caixa.h"

#include "core/db/busca_sql.h"
#include "core/db/machine_tables.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// The rows of one kind summed by their text, in the order they first appeared, each with the text
// and the company of its first row: two texts the table's look-up takes for one are one row.
struct SomaPorForma
{
    struct Linha
    {
        QString texto;
        double valor = 0;
        QString empresa;
    };
    std::vector<Linha> linhas;
    QHash<QString, size_t> posicao;
    void somar(const QString& forma, double valor, const QString& empresa)
    {
        const QString chave = ChaveDoTexto(forma);
        const auto it = posicao.constFind(chave);
        if (it != posicao.constEnd()) {
            linhas[*it].valor += valor;
            return;
        }
        posicao.insert(chave, linhas.size());
        linhas.push_back({forma, valor, empresa});
    }
};

// Multi-row inserts into the work table, sent a few hundred rows at a time.
class InsercaoFechamento
{
public:
    InsercaoFechamento(Connection& conexao, QString cabecalho)
        : conexao_(conexao), cabecalho_(std::move(cabecalho))
    {}
    void adicionar(const QStringList& valores)
    {
        linhas_ << "(" + valores.join(',') + ")";
        if (linhas_.size() >= 500)
            gravar();
    }
    void gravar()
    {
        if (!linhas_.isEmpty())
            conexao_.execute(cabecalho_ + linhas_.join(','));
        linhas_.clear();
    }

private:
    Connection& conexao_;
    QString cabecalho_;
    QStringList linhas_;
};

double NumeroFechamento(const QString& texto)
{
    return texto.toDouble();
}

// The filters as the report compares them: the operator cleaned and in capitals, the till in small
// letters, and the labels that the work table's rows and the heading carry: the operator as
// compared, the till as it was typed, or the words of "all".
struct FiltrosLimpos
{
    explicit FiltrosLimpos(const FiltroFechamentoCaixa& f)
        : operador(MaiusculasSql(f.operador.toUpper()).trimmed()), maquina(f.maquina.trimmed().toLower()),
          maquinaDigitada(f.maquina.trimmed())
    {}
    QString rotuloOperador() const { return operador.isEmpty() ? QStringLiteral("Todos") : operador; }
    QString rotuloMaquina() const { return maquina.isEmpty() ? QStringLiteral("TD") : maquinaDigitada; }
    QString operador;
    QString maquina;
    QString maquinaDigitada;
};

// The period is typed to the minute: its last minute counts whole, up to its 59th second.
QString FimDoPeriodo(const QDateTime& fim)
{
    return Momento(QDateTime(fim.date(), QTime(fim.time().hour(), fim.time().minute(), 59)));
}

// The period's sales and returns (`v`, on `venda`) whose items the report reads: the company, the
// period by date or by issue moment, and the operator.
// `tipos` chooses the kinds of document.
QString CondicaoVendasFechamento(const FiltroFechamentoCaixa& f, const FiltrosLimpos& l,
                                 const QString& tipos = "(v.Tipo=1 or v.Tipo=7 or v.tipo='E') ")
{
    const QString periodo =
        f.porEmissao ? " and v.emissao>=" + Momento(f.inicio) + " and v.emissao<=" + FimDoPeriodo(f.fim)
                     : " and v.Data>=" + DiaSql(f.inicio.date()) + " and v.Data<=" + DiaSql(f.fim.date());
    return tipos + (f.empresa.isEmpty() ? QString() : " and v.empresa=" + ColocarAspas(f.empresa)) + periodo +
           (l.operador.isEmpty() ? QString() : " and v.operador=" + ColocarAspas(l.operador));
}

// A document `v` of the chosen till: its number's 13th and 14th characters or its own till.
QString DoCaixaFechamento(const FiltrosLimpos& l)
{
    return l.maquina.isEmpty() ? QString()
                               : " and (lower(substring(v.numero,13,2))=" + ColocarAspas(l.maquina) +
                                     " or lower(v.maquina)=" + ColocarAspas(l.maquina) + ")";
}

// The sales and returns the report lists, read straight from `venda` by the fill's totals and by
// the report's queries alike: of the chosen till, and none posted after the fill (`limite`, the
// last number of `venda` the fill saw), so the list and its totals agree.
QString VendasListadas(const FiltroFechamentoCaixa& f, const FiltrosLimpos& l, const QString& limite)
{
    // A sale or return as text is one as a number too: the period's kinds need no test of their own.
    return CondicaoVendasFechamento(f, l, "(v.Tipo='1' or v.Tipo='7')") + DoCaixaFechamento(l) +
           " and v.recno<=" + limite;
}

// Where the report's queries find that last number: a row of its own among the summary's.
constexpr int LinhaDoLimiteDasVendas = -1;
QString LimiteDasVendas(const QString& t)
{
    return "(select QtdePessoas from " + t + " where recno=" + QString::number(LinhaDoLimiteDasVendas) + ")";
}

// The pattern of `PadraoComecaCom` made by the server from the text expression `texto`: its '%',
// '_' and backslashes are letters of the text, not wildcards.
QString PadraoComecaComSql(const QString& texto)
{
    return "concat(replace(replace(replace(" + texto + ",'\\\\','\\\\\\\\'),'%','\\\\%'),'_','\\\\_'),'%')";
}

// Whether a document `v` has a receivable (in `recpag`, qualified by the caller) of its company
// whose document begins with the number as its first instalment ("-1"): one read of the
// receivables' index on company and document, testing the pattern too, so that it finds only a
// row `ComRecebimentoSql` would find.
QString PrimeiraParcelaSql(const QString& recpag)
{
    return "exists (select 1 from " + recpag +
           " r where r.empresa=v.empresa and r.documento=concat(v.numero,'-1') and r.documento like " +
           PadraoComecaComSql("v.numero") + ")";
}

// Whether a document `v` has a receivable of its company whose document begins with the number:
// first its first instalment, and only then among the company's receivables, which the server
// reads whole for a pattern made from a column.
QString ComRecebimentoSql(const QString& recpag)
{
    return "(" + PrimeiraParcelaSql(recpag) + " or exists (select 1 from " + recpag +
           " r where r.empresa=v.empresa and r.documento like " + PadraoComecaComSql("v.numero") + "))";
}

// Whether a listed sale `v` has no receivable at all while the documents without payment are
// listed: it is shown among them, and its total leaves the paid documents' total. With
// `semPrimeiraParcela`, whether it has no first instalment: the receivables of those few are
// then asked by `ComRecebimento`.
QString VendaListadaSemPagamento(const FiltroFechamentoCaixa& f, const QString& s,
                                 bool semPrimeiraParcela = false)
{
    if (!f.semPagamento)
        return "0";
    return "(v.numero<>'' and v.data>=" + DiaSql(f.inicioSemPagamento) + " and not " +
           (semPrimeiraParcela ? PrimeiraParcelaSql(s + ".recpag") : ComRecebimentoSql(s + ".recpag")) + ")";
}

// The first cash row of a document gives its issue moment, read first from the till's index on
// company, document and moment (a row without a moment, which the ordered read puts first, counts
// as none): `empresa` and `numero` are SQL expressions.
QString MomentoDoNumero(const QString& s, const QString& empresa, const QString& numero)
{
    return "(select x.DataHoraEmissao from " + s + ".caixa x where x.empresa=" + empresa +
           " and x.documento=" + numero + " order by x.DataHoraEmissao limit 1)";
}

// Failing that, the first row in the same index's order whose document begins with the number,
// `padrao` its LIKE pattern. Only a constant pattern is read over a range of the index: one made
// from another table's column makes the server read every cash row of the company.
QString MomentoDoComeco(const QString& s, const QString& empresa, const QString& padrao)
{
    return "(select y.DataHoraEmissao from " + s + ".caixa y where y.empresa=" + empresa +
           " and y.documento like " + padrao + " order by y.documento,y.DataHoraEmissao limit 1)";
}

// The issue moment of a document `v`, in one expression.
QString MomentoDocumento(const QString& s)
{
    return "coalesce(" + MomentoDoNumero(s, "v.empresa", "v.numero") + "," +
           MomentoDoComeco(s, "v.empresa", PadraoComecaComSql("v.numero")) + ")";
}

// The same for the document of company `empresa` and number `numero` as read from its row.
QString MomentoDocumento(const QString& s, const QString& empresa, const QString& numero)
{
    return "coalesce(" + MomentoDoNumero(s, "v.empresa", "v.numero") + "," +
           MomentoDoComeco(s, ColocarAspas(empresa), PadraoComecaCom(numero)) + ")";
}

// A document as the look-up of its receivables takes it: company, number and note's number.
struct DocumentoComRecebimento
{
    std::optional<QString> empresa, numero, nota;
};

// Which of `documentos` have a receivable in `recpag` (qualified by the caller, read through
// `conexao`) of its company whose document begins with the number followed by `seguinte`, or
// with the note's number followed by it when it has one. Each is asked with its own constant
// patterns (a range of the receivables' index on company and document), a few hundred in one
// statement: a pattern made from the document's column makes the server read every receivable
// of the company for each document.
std::vector<bool> ComRecebimento(Connection& conexao, const QString& recpag,
                                 const std::vector<DocumentoComRecebimento>& documentos,
                                 const QString& seguinte)
{
    std::vector<bool> com(documentos.size(), false);
    LerPorPartes(
        conexao, documentos.size(),
        [&](size_t j) {
            const auto& [empresa, numero, nf] = documentos[j];
            QStringList padroes;
            if (numero)
                padroes << "r.Documento like " + PadraoComecaCom(*numero + seguinte);
            // A note's number of blanks alone is none, as the server compares texts.
            if (nf && std::any_of(nf->cbegin(), nf->cend(), [](QChar c) { return c != u' '; }))
                padroes << "r.Documento like " + PadraoComecaCom(*nf + seguinte);
            if (!empresa || padroes.isEmpty())
                return QString();
            return "select " + QString::number(j) + " i from dual where exists (select 1 from " + recpag +
                   " r where r.Empresa=" + ColocarAspas(*empresa) + " and (" + padroes.join(" or ") + "))";
        },
        [&](std::vector<std::optional<QString>>& linha) {
            com[linha.at(0).value_or("0").toULongLong()] = true;
        });
    return com;
}

// The rows of `lidos` with their company, number and note's number (when given) in those columns.
std::vector<DocumentoComRecebimento> DocumentosLidos(const ResultSet& lidos, size_t empresa, size_t numero,
                                                     std::optional<size_t> nota = {})
{
    std::vector<DocumentoComRecebimento> d;
    d.reserve(lidos.rows.size());
    for (const auto& linha : lidos.rows)
        d.push_back({linha.at(empresa), linha.at(numero), nota ? linha.at(*nota) : std::nullopt});
    return d;
}

// The period's discounts from the sales themselves (`venda` and `vendadet` of `banco`, or of the
// connection's own database when empty): a sale's own discount counts once, not once for each of
// its item rows as a join of the two tables would repeat it.
QString DescontosDasVendas(const FiltroFechamentoCaixa& f, const FiltrosLimpos& l, const QString& banco)
{
    const QString prefixo = banco.isEmpty() ? QString() : banco + ".";
    const QString onde =
        " where (venda.Tipo=1 or venda.Tipo=7 or venda.tipo='E') " +
        (f.empresa.isEmpty() ? QString() : " and venda.empresa=" + ColocarAspas(f.empresa)) +
        " and venda.Data>=" + DiaSql(f.inicio.date()) + " and venda.Data<=" + DiaSql(f.fim.date()) +
        (l.operador.isEmpty() ? QString() : " and venda.operador=" + ColocarAspas(l.operador));
    return "(select coalesce(sum(DescontoTotal),0) from " + prefixo + "venda" + onde +
           ")+(select coalesce(sum(vldesconto),0) from " + prefixo + "venda inner join " + prefixo +
           "vendadet on vendadet.empresa=venda.empresa and vendadet.numero=venda.numero" + onde + ")";
}

// Whether the fill sums the period's discounts from the sales: not when every kind of document is
// listed, as the report then sums the listed rows.
bool DescontosDoPeriodo(const FiltroFechamentoCaixa& f)
{
    return !(f.vendas && f.itens && f.ordensServico);
}

// What the listed sales add to the summary's figures (empty: nothing), summed by the server.
struct FigurasDasVendas
{
    std::map<int, QString> somas;
    QString vendas = "0"; // sales counted
};

// The work table numbers its documents ("G") itself; every other row is numbered from
// `PrimeiraLinhaAbaixoDeZero` up in the order written, below the summary's figures, which sit at
// minus their query's number (from -20 to -1), so that the report's queries reach those rows by a
// range of the key without reading every document. The summary's rows, written first, end that
// range.
constexpr int PrimeiraLinhaAbaixoDeZero = -1000000000;
constexpr int ConsultasDoResumo = 20;
QString LinhasAbaixoDoResumo()
{
    return "recno<-" + QString::number(ConsultasDoResumo);
}

// The salespeople's rows that are neither a tagged movement nor a payment form of the shop.
QString SemMarcasFechamento(const QString& t, const QString& s)
{
    return " and locate('( + )',forma)=0 and locate('( - )',forma)=0 and "
           "locate(' CAIXA INICIAL',forma)=0 and locate('( # )',forma)=0 and (select count(recno) from " +
           s + ".formapag where " + s + ".formapag.descricao=" + t + ".forma limit 0,1)<=0 ";
}

// The report's single figures, each summed by its query's own condition, as "S" rows at minus
// the query's number (the figure in Valor, the count of sales in QtdePessoas); where a query
// depends on the options, the figure follows the options of the fill. Each with whether it comes
// from the rows below the summary alone (a document's or item's payment form is empty).
std::vector<std::tuple<int, QString, bool>> FigurasResumoFechamento(const FiltroFechamentoCaixa& f,
                                                                    const QString& t, const QString& s)
{
    const auto soma = [](const QString& condicao, const QString& campo) {
        return "sum(case when " + condicao + " then " + campo + " end)";
    };
    const QString devolvidos = soma("locate('DV',numero)>0 and tipo='I'", "qtde");
    const QString saidas = soma("locate('( - )',forma)>0", "valor");
    return {
        {5, soma("tipo='G' OR tipo='I'", "DESCONTO"), false},
        {6, soma("locate('( + )',forma)>0 or locate(\"CAIXA INICIAL\",forma)>0", "valor"), true},
        {8,
         f.semPagamento ? soma("tipo='G' and numero is not null and mesa=1", "total")
                        : soma("tipo='G' AND (locate('OS',NUMERO)>0 or locate('OP',NUMERO)>0)", "total"),
         false},
        {9, devolvidos, false},
        // Summed as numbers: a stored value and its text are the same number.
        {10,
         f.vendas && f.itens && f.ordensServico
             ? QString("sum(COALESCE(vldesconto,0))+sum(COALESCE(descontototal,0))")
             : soma("tipo='D'", "COALESCE(vldesconto,0)"),
         false},
        {11, saidas, true},
        {12, soma("tipo='E'" + SemMarcasFechamento(t, s), "valor"), true},
        {13,
         soma("(locate(tipo,'C')>0 or locate('( - )',forma)>0 ) and locate('( # )',forma)=0 and "
              "locate('( + )',forma)=0 and locate('( - )',forma)=0 and locate('CAIXA INICIAL',forma)=0",
              "valor"),
         true},
        {14, soma("locate('VN',numero)>0 and tipo='I'", "qtde"), false},
        {15, soma("tipo='G' AND locate('VN',NUMERO)>0", "total"), false},
        {18, devolvidos, false},
        {19, saidas, true},
    };
}

// The summary's rows, empty, right after the table is emptied.
void ReservarResumoFechamento(const FiltroFechamentoCaixa& f, Connection& trabalho, const QString& t,
                              const QString& s)
{
    QStringList linhas;
    for (const auto& figura : FigurasResumoFechamento(f, t, s))
        linhas << "(-" + QString::number(std::get<0>(figura)) + ",'S')";
    trabalho.execute("insert into " + t + " (Recno,Tipo) values " + linhas.join(','));
}

// The summary's figures once the table is filled: one pass over every other row for the
// documents' and items' figures, one over the rows below the summary for the payment forms', and
// what the listed sales (not in the table) add to them.
void GravarResumoFechamento(const FiltroFechamentoCaixa& f, Connection& trabalho, const QString& t,
                            const QString& s, const FigurasDasVendas& vendas)
{
    QStringList todas, abaixo, numeros, valor;
    todas << "count(case when locate('VN',numero)>0 and tipo='G' then recno end) vendas";
    QHash<QString, QString> somadas; // a figure two queries show is summed once
    for (const auto& [n, figura, formas] : FigurasResumoFechamento(f, t, s)) {
        const QString numero = QString::number(n);
        QString& nome = somadas[figura];
        if (nome.isEmpty()) {
            nome = (formas ? "b.f" : "a.f") + numero;
            (formas ? abaixo : todas) << figura + " f" + numero;
        }
        numeros << "select " + numero + " n";
        QString lida = nome;
        if (const auto it = vendas.somas.find(n); it != vendas.somas.end() && !it->second.isEmpty())
            lida = "coalesce(" + lida + ",0)+" + it->second;
        valor << " when " + numero + " then " + lida;
    }
    trabalho.execute("insert into " + t + " (Recno,Tipo,Valor,QtdePessoas) select -k.n,'S',case k.n" +
                     valor.join(QString()) + " end,if(k.n=10,a.vendas+" + vendas.vendas +
                     ",null) from (select " + todas.join(',') + " from " + t + " where recno not between -" +
                     QString::number(ConsultasDoResumo) + " and -1) a,(select " + abaixo.join(',') +
                     " from " + t + " where " + LinhasAbaixoDoResumo() + ") b,(" +
                     numeros.join(" union all ") +
                     ") k on duplicate key update Valor=values(Valor),QtdePessoas=values(QtdePessoas)");
}

} // namespace

QString TabelaFechamentoCaixa()
{
    const QString nome = NomeTabelaMaquina("tempfimdia");
    return nome.isEmpty() ? "tempfimdia" + CodigoMaquina.toLower() : nome;
}

QString TabelaPagamentosFechamento()
{
    const QString nome = NomeTabelaMaquina("temppagfimdia");
    return nome.isEmpty() ? "temppagfimdia" + CodigoMaquina.toLower() : nome;
}

void DescartarPagamentosFechamento(Connection& trabalho)
{
    trabalho.execute("drop table if exists " + TabelaPagamentosFechamento());
}

namespace {

// A read of the shared database on a connection of its own (the same server and account as
// `trabalho`), run meanwhile by a worker and closed once read, `depois` given the connection and
// the rows before it closes; `resultado()` waits for it and throws what the read threw.
class LeituraParalela
{
public:
    LeituraParalela(const char* nome, Connection& trabalho, QString sql,
                    std::function<void(Connection&, ResultSet&)> depois = {})
        : conexao_(nome), sql_(std::move(sql))
    {
        conexao_.copySettingsFrom(trabalho);
        leitor_ = std::jthread([this, depois = std::move(depois)] {
            try {
                lido_ = conexao_.query(sql_);
                if (depois)
                    depois(conexao_, lido_);
                conexao_.disconnect();
            } catch (...) {
                falha_ = std::current_exception();
            }
        });
    }
    ResultSet& resultado()
    {
        if (leitor_.joinable())
            leitor_.join();
        if (falha_)
            std::rethrow_exception(falha_);
        return lido_;
    }

private:
    Connection conexao_;
    QString sql_;
    ResultSet lido_;
    std::exception_ptr falha_;
    std::jthread leitor_; // last: joined before the members it uses go
};

// The last number of `venda` now: the fill counts and lists no sale after it.
QString LerLimiteDasVendas(Connection& trabalho, const QString& s)
{
    return QString::number(trabalho.query("select coalesce(max(recno),0) from " + s + ".venda")
                               .rows.front()
                               .at(0)
                               .value_or("0")
                               .toLongLong());
}

// Up to how many rows of the last fill are deleted one by one rather than with the table.
constexpr int LinhasApagadasUmaAUma = 500;

int PreencherAteVenda(const FiltroFechamentoCaixa& f, Connection& trabalho,
                      const ProgressoRelatorio& progresso, const QString& limiteVendas)
{
    const auto avancar = [&progresso](int etapa, int atual, int maximo) {
        AvancarProgresso(progresso, etapa, atual, maximo);
    };
    const QString t = TabelaFechamentoCaixa();
    const QString p = TabelaPagamentosFechamento();
    const QString s = ConexaoTill().database; // the shared database, read from the scratch one
    const FiltrosLimpos limpos(f);
    const QString& operador = limpos.operador;
    const QString& maquina = limpos.maquina;
    const QString rotuloOperador = limpos.rotuloOperador();
    const QString rotuloMaquina = limpos.rotuloMaquina();
    const QString w = f.empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(f.empresa);
    const QString periodoCaixa =
        "DataHoraEmissao>=" + Momento(f.inicio) + w + " and DataHoraEmissao<=" + FimDoPeriodo(f.fim);
    const QString aspasOperador = ColocarAspas(rotuloOperador), aspasMaquina = ColocarAspas(rotuloMaquina);

    // What the listed sales add to the totals and the summary reads nothing the fill writes: it is
    // summed on a connection of its own while the cash rows are grouped, and so are the period's
    // discounts when the fill sums them.
    std::optional<LeituraParalela> somasDasVendas;
    if (f.vendas)
        somasDasVendas.emplace(
            "fechamento-somas", trabalho,
            "select count(case when locate('VN',v.numero)>0 then 1 end),coalesce(sum(v.total),0),"
            "sum(case when locate('VN',v.numero)>0 then v.total end),"
            "sum(case when locate('OS',v.numero)>0 or locate('OP',v.numero)>0 then v.total end),"
            "sum(coalesce(v.DescontoTotal,0)),null," +
                (DescontosDoPeriodo(f) ? DescontosDasVendas(f, limpos, s) : QString("null")) + " from " + s +
                ".venda v where " + VendasListadas(f, limpos, limiteVendas),
            // The listed sales without payment are summed apart: those without a first instalment
            // are read, their receivables asked, and the ones without any summed by the server.
            [f, limpos, s, limiteVendas](Connection& conexao, ResultSet& lido) {
                if (!f.semPagamento)
                    return;
                const ResultSet semParcela = conexao.query(
                    "select v.recno,v.empresa,v.numero from " + s + ".venda v where " +
                    VendasListadas(f, limpos, limiteVendas) + " and " + VendaListadaSemPagamento(f, s, true));
                const std::vector<bool> com =
                    ComRecebimento(conexao, s + ".recpag", DocumentosLidos(semParcela, 1, 2), QString());
                QStringList sem;
                for (size_t i = 0; i < com.size(); ++i)
                    if (!com[i])
                        sem << semParcela.rows[i].at(0).value_or("0");
                if (!sem.isEmpty())
                    lido.rows.front()[5] = conexao
                                               .query("select sum(v.total) from " + s +
                                                      ".venda v where v.recno in (" + sem.join(',') + ")")
                                               .rows.front()
                                               .at(0);
            });

    // The last fill's rows go before the unit (emptying the table inside it would end it midway).
    // Many go with the table's own truncation: deleting them row by row cost as much as writing
    // the new ones. A few (the summary and totals of a fill without items) are deleted, which
    // costs the server far less than making the table anew, and the documents' counter is set
    // back to 1 as a truncation leaves it. The work table is the scratch connection's while the
    // cash rows are grouped on the shared one, so the server empties it meanwhile; the next
    // statement on it reads its answer first.
    const QString poucas = QString::number(LinhasApagadasUmaAUma);
    trabalho.executeDeferred("begin not atomic if (select count(*) from (select 1 from " + t + " limit " +
                             QString::number(LinhasApagadasUmaAUma + 1) + ") r)>" + poucas +
                             " then truncate table " + t + "; else delete from " + t + "; alter table " + t +
                             " auto_increment=1; end if; end");

    // 1 and 2: the cash rows of the period summed by the server per everything the rules look at,
    // each group in the order of its first row; transfers and cancelled sales never leave it. The
    // till is compared on the server, its small letters byte for byte, so it needs no group.
    // The rows are first summed per exact text, which the server compares byte for byte (cheaper
    // over every row than comparing texts by their letters); those few sums are then summed again
    // per text as the server compares texts, so the groups are the same. Each group shows the texts
    // of its first row in the period's order (moment, then document, then the row entered first),
    // chosen among the exact texts by that order and never by the order the server happens to read
    // the rows in (a range read over the moments and a whole-table read give different ones). A test that
    // looks at a grouped text alone (the change's form) is made on those few sums, not on every row; the
    // operator is a group only when the report is asked for one, the only use of its text. With a
    // company chosen every row's company is that one as the server compares texts: its exact text
    // makes no group of its own, and each group still shows its first row's.
    const QString doCaixaFiltrado =
        maquina.isEmpty() ? QString() : " and binary lower(NumeroCaixa)=binary " + ColocarAspas(maquina);
    const QString operadorAgrupado = operador.isEmpty() ? QString() : QString("binary Operador,");
    const QString empresaAgrupada = f.empresa.isEmpty() ? QString("binary Empresa,") : QString();
    const QString somas =
        "select Empresa,binary Cliente='Pramvex Plus' marca,valor>0 positivo,sum(valor) soma,count(*) linhas,"
        "min(concat(DataHoraEmissao,Documento)) chave,min(recno) entrada from caixa where " +
        periodoCaixa + doCaixaFiltrado +
        " and (Documento is null or not (Documento like binary 'TR-%' or Documento like binary 'CV(%' or "
        "Documento like binary 'CV -%')) group by binary FormaPagamento,binary Vendedor," +
        empresaAgrupada + operadorAgrupado + "binary Cliente='Pramvex Plus',valor>0 order by null";
    // A sum's form, salesperson and operator are the same bytes in each of its rows: they are read
    // from its first entry once the sums are made, not kept beside every sum while the server
    // sums the cash rows (a narrower row to update for each of them). The first exact texts of
    // each group are then chosen over the few sums, by the first moment and document and the
    // first entry each sum already carries: over the cash rows the server works that key out
    // once, not a second time for the window's order.
    const QString operadorLido = operador.isEmpty() ? QString("''") : QString("c.Operador");
    const QString primeiros =
        "select c.FormaPagamento,c.Vendedor," + operadorLido +
        " Operador,s.*,first_value(c.FormaPagamento) over primeiro formaLida,first_value(c.Vendedor) over "
        "primeiro vendedorLido,first_value(s.Empresa) over primeiro empresaLida from (" +
        somas +
        ") s join caixa c on c.recno=s.entrada window primeiro as (partition by c.FormaPagamento,"
        "c.Vendedor," +
        (f.empresa.isEmpty() ? QString("s.Empresa,") : QString()) +
        (operador.isEmpty() ? "" : "c.Operador,") + "marca,positivo order by chave,entrada)";
    const auto grupos = LinhasTill(
        "select min(formaLida),min(vendedorLido),min(empresaLida),Operador,marca,positivo,sum(soma),"
        "sum(linhas),min(chave) chave from (" +
        primeiros + ") g where FormaPagamento<>" + ColocarAspas("( - ) Troco") +
        " group by FormaPagamento,Vendedor,Empresa,Operador,marca,positivo order by chave");
    SomaPorForma formas, vendedores;
    int usadas = 0;
    for (int i = 0; i < int(grupos.size()); ++i) {
        avancar(1, i + 1, int(grupos.size()));
        const QStringList& g = grupos[size_t(i)];
        if (!operador.isEmpty() && MaiusculasSql(g.at(3).toUpper()).trimmed() != operador)
            continue;
        usadas += g.at(7).toInt();
        const QString& forma = g.at(0);
        const QString& vendedor = g.at(1);
        const bool positivo = g.at(5) == "1";
        const double valor = NumeroFechamento(g.at(6));
        const auto somarForma = [&](const QString& texto) { formas.somar(texto, valor, g.at(2)); };
        somarForma(forma);
        if ((forma.startsWith("( +") || (forma == " CAIXA INICIAL" && !vendedor.isEmpty())) && positivo)
            somarForma(vendedor);
        else if (forma.startsWith("( -"))
            somarForma(vendedor);
        if (g.at(4) != "1" && !vendedor.isEmpty() && positivo)
            vendedores.somar(vendedor, valor, g.at(2));
    }

    // The payments' table is made before the unit: making a table would end it midway.
    if (f.pagamentos) {
        DescartarPagamentosFechamento(trabalho);
        trabalho.execute(
            "create table " + p +
            " select empresa,formapagamento,documento,datadocumento,datavencimento,valorprevisto,"
            "datapagamento,valorreal,recno from " +
            s + ".recpag limit 0");
    }

    Transaction unidade(trabalho);
    ReservarResumoFechamento(f, trabalho, t, s);
    int linhaAbaixo = PrimeiraLinhaAbaixoDeZero;
    const auto abaixo = [&linhaAbaixo] { return QString::number(linhaAbaixo++); };
    InsercaoFechamento totais(trabalho, "insert into " + t +
                                            " (Recno,Forma,Valor,Tipo,Empresa,Operador,Maquina) values ");
    for (const char* tipo : {"'C'", "'E'"})
        for (const auto& l : (tipo[1] == 'C' ? formas : vendedores).linhas)
            totais.adicionar({abaixo(), ColocarAspas(l.texto), ValorSql(l.valor), tipo,
                              ColocarAspas(l.empresa), aspasOperador, aspasMaquina});
    totais.gravar();

    const auto doCaixa = [&maquina](const QString& numero, const QString& maquinaDoc) {
        return DocumentoDoCaixa(numero, maquinaDoc, maquina);
    };
    InsercaoFechamento linhasItens(
        trabalho, "insert into " + t +
                      " (Recno,Tipo,Numero,Codigo,Descricao,PrecoVenda,Qtde,Desconto,Acrescimo,VlDesconto,"
                      "VlAcrescimo,TotalProdutos,CodigoFornecedor,Fornecedor,Empresa,Operador,Maquina,"
                      "Total,Vendedor) values ");
    // An item row: numero, codigo, descricao, precovenda, qtde, desconto, acrescimo, vldesconto,
    // vlacrescimo, total, codigofornecedor, fornecedor, empresa, then the document's total (or
    // null) and salesperson (or null).
    const auto item = [&](const QStringList& v, const QString& total, const QString& vendedor) {
        linhasItens.adicionar({abaixo(), "'I'", ColocarAspas(v.at(0)), ColocarAspas(v.at(1)),
                               ColocarAspas(v.at(2)), ValorSql(NumeroFechamento(v.at(3))),
                               ValorSql(NumeroFechamento(v.at(4))), ValorSql(NumeroFechamento(v.at(5))),
                               ValorSql(NumeroFechamento(v.at(6))), ValorSql(NumeroFechamento(v.at(7))),
                               ValorSql(NumeroFechamento(v.at(8))), ValorSql(NumeroFechamento(v.at(9))),
                               ColocarAspas(v.at(10)), ColocarAspas(v.at(11)), ColocarAspas(v.at(12)),
                               aspasOperador, aspasMaquina, total, vendedor});
    };
    // The quantity of an item with a relation is counted in its smallest unit.
    const auto quantidade = [](const QString& qtde, const QString& relacionada) {
        const double r = NumeroFechamento(relacionada);
        return QString::number(r > 0 ? NumeroFechamento(qtde) * r : NumeroFechamento(qtde), 'f', 6);
    };
    const QString filtroOperador =
        operador.isEmpty() ? QString() : " and v.operador=" + ColocarAspas(operador);
    const QString wv = QString(w).replace(" and empresa=", " and v.empresa=");
    const QString doCaixaSql = DoCaixaFechamento(limpos);
    const QString colunasDoc =
        " (Forma,Valor,Tipo,Numero,Cliente,Data,Emissao,DescontoTotal,Total,CupomFiscal,"
        "Vendedor,Empresa,Operador,Maquina,Mesa) ";
    const auto valoresDoc = [&](const QString& momento) {
        return "select '',0,'G',v.Numero,v.cliente,v.data," + momento +
               ",v.DescontoTotal,v.total,if(coalesce(v.nf,'')<>'',v.nf,v.CupomFiscal),v.Vendedor,v.empresa," +
               aspasOperador + "," + aspasMaquina + ",'0' from ";
    };
    double pagos = 0;

    // 3: the sales and returns of the period. The report lists them straight from `venda` (its
    // queries join each one's first cash moment); the fill sums what the totals and the summary take
    // of them, in one pass over the same rows, and notes the last sale it saw so that the list
    // shows no sale posted afterwards. Their items are copied, in one pass.
    FigurasDasVendas figurasVendas;
    double vendasSemPagamento = 0; // listed sales that go to the documents without payment
    QString descontosLidos;        // the period's discounts, read beside the listed sales
    trabalho.execute("insert into " + t + " (Recno,Tipo,QtdePessoas) values (" +
                     QString::number(LinhaDoLimiteDasVendas) + ",'S'," + limiteVendas + ")");
    if (f.vendas) {
        avancar(2, 0, 1);
        const QString condicao = CondicaoVendasFechamento(f, limpos);
        const auto& somas = somasDasVendas->resultado().rows.front();
        const auto soma = [&somas](int i) { return somas.at(size_t(i)).value_or(QString()); };
        figurasVendas.vendas = soma(0);
        pagos += NumeroFechamento(soma(1));
        figurasVendas.somas[15] = soma(2);
        figurasVendas.somas[8] = f.semPagamento ? soma(5) : soma(3);
        if (f.itens && f.ordensServico)
            figurasVendas.somas[10] = soma(4);
        vendasSemPagamento = NumeroFechamento(soma(5));
        descontosLidos = soma(6);
        if (f.itens) {
            const bool expedicao = f.edicao == QString::fromUtf8("Expedição");
            const auto itens = LinhasTill(
                "select "
                "d.Numero,d.codigo,d.Descricao,d.PrecoVenda,d.Qtde,d.desconto,d.acrescimo,d.vldesconto,"
                "d.vlacrescimo,d.total,d.codigofornecedor,(select e.fornecedor from estoque e where "
                "e.codigo=d.codigo and e.empresa=d.empresa limit "
                "1),d.Empresa,d.maquina,d.Tipo,d.qtderelacionada,"
                "d.LucroPresumido,v.Tipo,v.total,v.Placa,v.Vendedor from vendadet d inner join venda v on "
                "v.empresa=d.empresa and v.numero=d.numero where " +
                condicao + " and d.tipo<>'X' order by v.data,v.numero,d.recno");
            for (int i = 0; i < int(itens.size()); ++i) {
                avancar(2, i + 1, int(itens.size()));
                QStringList d = itens[size_t(i)];
                const QString& tipoItem = d.at(14);
                const QString total = ValorSql(NumeroFechamento(d.at(18)));
                if (expedicao && d.at(17) == "E") {
                    // Presumed profit: the quantity split in two, the plate as the supplier's code.
                    const double qtde = NumeroFechamento(d.at(4)), lucro = NumeroFechamento(d.at(16));
                    d[4] = QString::number(lucro, 'f', 6);
                    d[5] = d[6] = d[7] = d[8] = "0";
                    d[9] = QString::number(qtde - lucro, 'f', 6);
                    d[10] = d.at(19);
                    item(d, total, ColocarAspas(d.at(20)));
                    continue;
                }
                const bool fora = !doCaixa(d.at(0), d.at(13)) || (tipoItem != "1" && tipoItem != "7");
                if (fora && !(expedicao && tipoItem == "E"))
                    continue;
                if (!f.empresa.isEmpty() && d.at(12).trimmed().toUpper() != f.empresa.trimmed().toUpper())
                    continue;
                if (tipoItem != "1" && tipoItem != "7")
                    continue;
                d[4] = quantidade(d.at(4), d.at(15));
                item(d, total, "null");
            }
        }
    }

    // 4: the service orders of the period that have a receivable. The type is compared as text:
    // as a number the server takes a cancelled order's "C" for 0 too.
    if (f.ordensServico) {
        const ResultSet doPeriodo = ConexaoTill().query(
            "select v.empresa,v.Numero,v.nf,v.maquina,v.total from os v where v.Tipo='0' " + wv +
            " and v.Data>=" + DiaSql(f.inicio.date()) + " and v.Data<=" + DiaSql(f.fim.date()) +
            filtroOperador + doCaixaSql + " order by v.Data,v.Numero");
        const std::vector<bool> pagas =
            ComRecebimento(ConexaoTill(), "recpag", DocumentosLidos(doPeriodo, 0, 1, 2), QString());
        std::vector<QStringList> ordens;
        for (size_t i = 0; i < pagas.size(); ++i)
            if (pagas[i])
                ordens.push_back(TextosDaLinha(doPeriodo.rows[i]));
        for (int i = 0; i < int(ordens.size()); ++i) {
            avancar(3, i + 1, int(ordens.size()));
            const QStringList& o = ordens[size_t(i)];
            pagos += NumeroFechamento(o.at(4));
            trabalho.execute("insert into " + t + colunasDoc +
                             valoresDoc(MomentoDocumento(s, o.at(0), o.at(1))) + s + ".os v " +
                             " where v.empresa=" + ColocarAspas(o.at(0)) +
                             " and v.numero=" + ColocarAspas(o.at(1)));
            if (f.itens)
                for (QStringList d : LinhasTill(
                         "select d.Numero,d.codigo,d.Descricao,d.PrecoVenda,d.Qtde,d.desconto,d.acrescimo,"
                         "d.vldesconto,d.vlacrescimo,d.total,d.codigofornecedor,(select e.fornecedor from "
                         "estoque "
                         "e where e.codigo=d.codigo and e.empresa=d.empresa limit "
                         "1),d.Empresa,d.qtderelacionada "
                         "from osdet d where d.Numero=" +
                         ColocarAspas(o.at(1)) + " and d.tipo<>'X' and d.Empresa=" + ColocarAspas(o.at(0)) +
                         " order by d.recno")) {
                    d[4] = quantidade(d.at(4), d.at(13));
                    item(d, "null", "null");
                }
        }
    }

    // 5: the production orders paid at the till in the period, once each.
    if (f.ordensProducao) {
        const auto pagas =
            LinhasTill("select distinct Empresa,left(Documento,14) from caixa where DataHoraEmissao>=" +
                       Momento(f.inicio) + w + " and DataHoraEmissao<=" + FimDoPeriodo(f.fim) +
                       " and substring(documento,1,2)='OP' order by DataHoraEmissao,Documento");
        QSet<QString> listadas;
        for (int i = 0; i < int(pagas.size()); ++i) {
            avancar(4, i + 1, int(pagas.size()));
            const QString& empresa = pagas[size_t(i)].at(0);
            const QString& numero = pagas[size_t(i)].at(1);
            if (listadas.contains(empresa + '\x1f' + numero))
                continue;
            const ResultSet lidas =
                ConexaoTill().query("select v.total,v.empresa,v.numero,v.nf from producao v where v.numero=" +
                                    ColocarAspas(numero) + " and v.empresa=" + ColocarAspas(empresa));
            const std::vector<bool> comRecebimento =
                ComRecebimento(ConexaoTill(), "recpag", DocumentosLidos(lidas, 1, 2, 3), "-");
            std::vector<QStringList> ordem;
            for (size_t j = 0; j < comRecebimento.size(); ++j)
                if (comRecebimento[j])
                    ordem.push_back(TextosDaLinha(lidas.rows[j]));
            if (ordem.empty())
                continue;
            listadas.insert(empresa + '\x1f' + numero);
            pagos += NumeroFechamento(ordem.front().at(0));
            trabalho.execute("insert into " + t + colunasDoc +
                             valoresDoc(MomentoDocumento(s, ordem.front().at(1), ordem.front().at(2))) + s +
                             ".producao v " + " where v.empresa=" + ColocarAspas(empresa) +
                             " and v.numero=" + ColocarAspas(numero));
            if (f.itens)
                for (QStringList d : LinhasTill(
                         "select "
                         "Numero,codigo,Descricao,PrecoVenda,Qtde,desconto,acrescimo,vldesconto,vlacrescimo,"
                         "total,codigofornecedor,'',Empresa from produtos where Numero=" +
                         ColocarAspas(numero) + " and Empresa=" + ColocarAspas(empresa) + " order by recno"))
                    item(d, "null", "null");
        }
    }
    linhasItens.gravar();

    // 6: the paid documents' total.
    if (pagos > 0)
        trabalho.execute("insert into " + t +
                         " (Forma,Valor,Tipo,Mesa,Total,Vendedor) values ('',0,'G','0'," + ValorSql(pagos) +
                         ",'Total com Pag')");

    // 7: the receivables of every listed document, in detail or one line per document and form:
    // the listed sales first, in their order, then the table's documents.
    if (f.pagamentos) {
        // Read through the unit's own connection: the listed documents are not committed yet.
        const QString documentos =
            f.vendas ? "select 0 grupo,v.data o1,v.numero o2,v.recno o3,v.empresa,v.numero from " + s +
                           ".venda v where v.numero<>'' and " + VendasListadas(f, limpos, limiteVendas) +
                           " union all "
                     : QString();
        // Each document's receivables are read with its number's own constant pattern (a range of
        // the receivables' index on company and document), a few hundred documents in one
        // statement: a pattern made from the documents' column makes the server read every
        // receivable of the company for each document.
        const ResultSet listados =
            trabalho.query("select empresa,numero from (" + documentos +
                           "select 1 grupo,null o1,null o2,recno o3,empresa,numero from " + t +
                           " where tipo='G' and numero<>'') g order by g.grupo,g.o1,g.o2,g.o3");
        std::vector<QStringList> recebimentos;
        LerPorPartes(
            trabalho, listados.rows.size(),
            [&](size_t j) {
                const auto& empresa = listados.rows[j].at(0);
                const auto& numero = listados.rows[j].at(1);
                if (!empresa || !numero)
                    return QString();
                return "select " + QString::number(j) +
                       " g,r.empresa,r.formapagamento,r.documento,r.datadocumento,r.datavencimento,"
                       "r.valororiginal,r.datapagamento,r.valorreal from " +
                       s + ".recpag r where r.empresa=" + ColocarAspas(*empresa) + " and r.documento like " +
                       PadraoComecaCom(*numero);
            },
            [&](std::vector<std::optional<QString>>& row) {
                QStringList l = TextosDaLinha(row);
                l.removeFirst();
                recebimentos.push_back(l);
            },
            " order by g,documento,datadocumento");
        const auto dia = [](const QString& texto) {
            return texto.isEmpty() ? QString("null") : ColocarAspas(texto);
        };
        double soma = 0;
        int n = 0;
        // In summary, one line per document and form: its number (the first receivable's) and sum,
        // written once all are read.
        std::vector<std::tuple<int, QStringList, double>> resumo;
        QHash<QString, size_t> linhaDoResumo; // document + form: its line
        InsercaoFechamento detalhe(trabalho,
                                   "insert into " + p +
                                       " (recno,empresa,formapagamento,documento,datadocumento,"
                                       "datavencimento,valorprevisto,datapagamento,valorreal) values ");
        for (const QStringList& r : recebimentos) {
            avancar(5, ++n, int(recebimentos.size()));
            const double valor = NumeroFechamento(r.at(5));
            soma += valor;
            if (f.pagamentoDetalhado) {
                detalhe.adicionar({QString::number(n), ColocarAspas(r.at(0)), ColocarAspas(r.at(1)),
                                   ColocarAspas(r.at(2)), dia(r.at(3)), dia(r.at(4)), ValorSql(valor),
                                   dia(r.at(6)), ValorSql(NumeroFechamento(r.at(7)))});
                continue;
            }
            const QString chave = ChaveDoTexto(r.at(2).left(14)) + '\x1f' + ChaveDoTexto(r.at(1));
            if (const auto it = linhaDoResumo.constFind(chave); it != linhaDoResumo.constEnd()) {
                std::get<2>(resumo[*it]) += valor;
                continue;
            }
            linhaDoResumo.insert(chave, resumo.size());
            resumo.emplace_back(
                n, QStringList{ColocarAspas(r.at(0)), ColocarAspas(r.at(1)), ColocarAspas(r.at(2).left(14))},
                valor);
        }
        detalhe.gravar();
        InsercaoFechamento porDocumento(
            trabalho, "insert into " + p + " (recno,empresa,formapagamento,documento,valorprevisto) values ");
        for (const auto& [numero, colunas, valor] : resumo)
            porDocumento.adicionar(QStringList{QString::number(numero)} + colunas +
                                   QStringList{ValorSql(valor)});
        porDocumento.gravar();
        // The total closes the list: numbered after every receivable (the copied recno has no
        // counter of its own).
        if (soma > 0)
            trabalho.execute("insert into " + p +
                             " (recno,empresa,formapagamento,documento,valorprevisto) values (" +
                             QString::number(n + 1) + "," + ColocarAspas(recebimentos.back().at(0)) +
                             ",'','Total'," + ValorSql(soma) + ")");
    }

    // 8: the documents without any receivable, from their own start day on and with no end: a
    // listed one moves to the unpaid group and leaves the paid total. The listed sales moved
    // already (the report's list marks them itself); the table's documents are found by company
    // and number.
    if (f.semPagamento) {
        QHash<QString, std::pair<QString, double>> listados; // company and number: recno and total
        for (const auto& g :
             trabalho.query("select recno,empresa,numero,total from " + t + " where tipo='G' and numero<>''")
                 .rows)
            listados.insert(g.at(1).value_or(QString()) + '\x1f' + g.at(2).value_or(QString()),
                            {g.at(0).value_or(QString()), NumeroFechamento(g.at(3).value_or("0"))});
        double semPagar = vendasSemPagamento, saemDosPagos = vendasSemPagamento;
        const QString desde = DiaSql(f.inicioSemPagamento);
        // The documents without a first instalment, then of those the ones without any receivable.
        const QString semPrimeiraParcela = " and not " + PrimeiraParcelaSql("recpag");
        const QString foraDaLista =
            f.vendas ? " and coalesce((" + VendasListadas(f, limpos, limiteVendas) + "),0)=0" : QString();
        InsercaoFechamento semPagamento(trabalho, "insert into " + t + colunasDoc + "values ");
        int etapa = 6;
        for (const auto& [tabela, tipos] :
             {std::pair<QString, QString>{"venda", "(v.Tipo=1 or v.Tipo=7 or v.tipo='E')" + foraDaLista},
              std::pair<QString, QString>{"os", "v.Tipo='0'"},
              std::pair<QString, QString>{"producao", "v.Tipo='Z'"}}) {
            avancar(etapa++, 0, 1);
            const ResultSet lidos =
                ConexaoTill().query("select v.Empresa,v.Numero,v.Cliente,v.Data,v.DescontoTotal,v.Total,"
                                    "if(coalesce(v.nf,'')<>'',v.nf,v.CupomFiscal),v.Vendedor from " +
                                    tabela + " v where v.data>=" + desde + wv + " and " + tipos +
                                    semPrimeiraParcela + " order by v.Data,v.Numero");
            const std::vector<bool> com =
                ComRecebimento(ConexaoTill(), "recpag", DocumentosLidos(lidos, 0, 1), QString());
            std::vector<QStringList> docs;
            for (size_t i = 0; i < com.size(); ++i)
                if (!com[i])
                    docs.push_back(TextosDaLinha(lidos.rows[i]));
            for (const QStringList& d : docs) {
                const double total = NumeroFechamento(d.at(5));
                semPagar += total;
                if (const auto it = listados.constFind(d.at(0) + '\x1f' + d.at(1));
                    it != listados.constEnd()) {
                    saemDosPagos += it->second;
                    trabalho.execute("update " + t + " set mesa='1' where recno=" + ColocarAspas(it->first));
                    continue;
                }
                semPagamento.adicionar({"''", "0", "'G'", ColocarAspas(d.at(1)), ColocarAspas(d.at(2)),
                                        ColocarAspas(d.at(3)), ColocarAspas(d.at(3) + " 00:00:01"),
                                        ValorSql(NumeroFechamento(d.at(4))), ValorSql(total),
                                        ColocarAspas(d.at(6)), ColocarAspas(d.at(7)), ColocarAspas(d.at(0)),
                                        aspasOperador, aspasMaquina, "'1'"});
            }
        }
        semPagamento.gravar();
        if (pagos > 0 && saemDosPagos != 0)
            trabalho.execute("update " + t + " set total=total-" + ValorSql(saemDosPagos) +
                             " where vendedor='Total com Pag'");
        if (semPagar > 0)
            trabalho.execute("insert into " + t +
                             " (Forma,Valor,Tipo,Mesa,Vendedor,Total) values ('',0,'G','1',"
                             "'Total sem Pag'," +
                             ValorSql(semPagar) + ")");
    }

    // The period's discounts from the sales themselves, unless every kind of document is listed:
    // then the report sums the listed rows. Summed beside the listed sales when those are listed.
    if (DescontosDoPeriodo(f)) {
        const QString d =
            f.vendas ? descontosLidos : ValorTill("select " + DescontosDasVendas(f, limpos, {}) + " total");
        trabalho.execute("insert into " + t + " (Recno,Tipo,VlDesconto) values (" + abaixo() + ",'D'," +
                         ValorSql(NumeroFechamento(d)) + ")");
    }

    // The NFC-e not yet authorised, as notices with a type of their own, so the report shows them.
    if (f.avisosNfce) {
        const QString filtros =
            (f.empresa.isEmpty() ? QString() : "danfe.empresa=" + ColocarAspas(f.empresa) + " and ") +
            (maquina.isEmpty() ? QString() : "danfe.maquina=" + ColocarAspas(maquina) + " and ");
        InsercaoFechamento avisos(trabalho, "insert into " + t + " (Recno,Forma,Tipo) values ");
        for (const auto& [estado, rotulo] : {std::pair{"NFCEOFFLINE", ") OFF LINE - "},
                                             std::pair{"Pendente Autorização", ") Pendente Autorização - "}})
            for (const QStringList& n :
                 LinhasTill("select venda.numero,venda.cliente,danfe.ambiente from danfe inner join venda on "
                            "venda.empresa=danfe.empresa and venda.numero=danfe.numero where " +
                            filtros + "danfe.autorizacao=" + ColocarAspas(QString::fromUtf8(estado)) +
                            " and danfe.tiponfcnfe='NFC' order by venda.numero"))
                avisos.adicionar(
                    {abaixo(), ColocarAspas("NFCe(" + n.at(2) + QString::fromUtf8(rotulo) + n.at(0)), "'N'"});
        avisos.gravar();
    }
    GravarResumoFechamento(f, trabalho, t, s, figurasVendas);
    unidade.commit();
    return usadas;
}

} // namespace

int PreencherFechamentoCaixa(const FiltroFechamentoCaixa& f, Connection& trabalho,
                             const ProgressoRelatorio& progresso)
{
    return PreencherAteVenda(f, trabalho, progresso, LerLimiteDasVendas(trabalho, ConexaoTill().database));
}

namespace {

constexpr const char* ColunasDosDocumentos =
    "empresa,maquina,mesa,operador,numero,cliente,vendedor,data,emissao,"
    "descontototal,cupomfiscal,total,vldesconto";

// The table's documents (orders, the documents without payment and the totals).
QString DocumentosDaTabela(const QString& t)
{
    return "select empresa,if(maquina='TD','Todos',maquina) as maquina, mesa,operador,"
           "numero,cliente,vendedor,data,emissao,descontototal,cupomfiscal,total,vldesconto "
           "from " +
           t + " where tipo='G'";
}

// The listed sales straight from `venda` up to `limite`, each with its first cash moment and the
// labels and widths its row of the work table would have had, as a group 0 before the table's
// documents, with their number as the last key of the order. With `soDoNumero` a sale's moment
// comes from the rows of its own number alone, and the rows whose document begins with it are
// left to `CompletarMomentos`; and a sale without a first instalment is put among the documents
// without payment, its other receivables left to `CompletarGrupos`.
QString VendasDosDocumentos(const FiltroFechamentoCaixa& f, const FiltrosLimpos& l, const QString& s,
                            const QString& limite, bool soDoNumero = false)
{
    const QString maquina = l.rotuloMaquina().left(2);
    return "select 0 grupo,v.recno o3,v.empresa," +
           ColocarAspas(maquina.compare("TD", Qt::CaseInsensitive) == 0 ? QStringLiteral("Todos") : maquina) +
           " maquina,if(" + VendaListadaSemPagamento(f, s, soDoNumero) + ",'1','0') mesa," +
           ColocarAspas(l.rotuloOperador().left(40)) + " operador,v.numero,v.cliente,v.vendedor,v.data," +
           (soDoNumero ? MomentoDoNumero(s, "v.empresa", "v.numero") : MomentoDocumento(s)) +
           " emissao,v.descontototal,left(if(coalesce(v.nf,'')<>'',v.nf,v.CupomFiscal),8) "
           "cupomfiscal,v.total,null vldesconto from " +
           s + ".venda v where " + VendasListadas(f, l, limite);
}

// The listed documents: the sales up to `limite`, then the table's documents; the paid ones
// first. The sales are ordered by their own date and number, the table's rows by their number
// alone; the derived rows carry no copies of those columns to order by.
QString DocumentosFechamento(const FiltroFechamentoCaixa& f, const FiltrosLimpos& l, const QString& t,
                             const QString& s, const QString& limite)
{
    if (!f.vendas)
        return DocumentosDaTabela(t) + " order by mesa,recno";
    return "select " + QString(ColunasDosDocumentos) + " from (" + VendasDosDocumentos(f, l, s, limite) +
           " union all select 1,recno," + DocumentosDaTabela(t).mid(7) +
           ") g order by mesa,grupo,if(grupo=0,data,null),if(grupo=0,numero,null),o3";
}

// The columns of the documents' rows: company, paid-or-not group, number and issue moment.
constexpr size_t ColunaEmpresaDosDocumentos = 0;
constexpr size_t ColunaMesaDosDocumentos = 2;
constexpr size_t ColunaNumeroDosDocumentos = 4;
constexpr size_t ColunaEmissaoDosDocumentos = 8;

// The moments of the listed sales `vendas` read from their own number's rows alone that those
// rows did not give: the first row whose document begins with the number, as `MomentoDocumento`
// takes it, asked with each number's own pattern (a range of the index) for those sales alone, a
// few hundred in one statement.
void CompletarMomentos(Connection& conexao, const QString& s, ResultSet& vendas)
{
    std::vector<size_t> semMomento;
    for (size_t i = 0; i < vendas.rows.size(); ++i) {
        const auto& linha = vendas.rows[i];
        // A sale without a company or number has no rows that begin with it.
        if (!linha.at(ColunaEmissaoDosDocumentos) && linha.at(ColunaEmpresaDosDocumentos) &&
            linha.at(ColunaNumeroDosDocumentos))
            semMomento.push_back(i);
    }
    LerPorPartes(
        conexao, semMomento.size(),
        [&](size_t j) {
            const auto& linha = vendas.rows[semMomento[j]];
            return "select " + QString::number(j) + " i," +
                   MomentoDoComeco(s, ColocarAspas(*linha.at(ColunaEmpresaDosDocumentos)),
                                   PadraoComecaCom(*linha.at(ColunaNumeroDosDocumentos)));
        },
        [&](std::vector<std::optional<QString>>& lido) {
            vendas.rows[semMomento[lido.at(0).value_or("0").toULongLong()]][ColunaEmissaoDosDocumentos] =
                std::move(lido.at(1));
        });
}

// The listed sales `vendas` read in their order without their group, each put among the
// documents without payment for lack of a first instalment: those with another receivable of
// their number go back to the paid ones, and the paid ones come first, each group in the order
// read.
void CompletarGrupos(Connection& conexao, const QString& s, ResultSet& vendas)
{
    std::vector<size_t> semParcela;
    std::vector<DocumentoComRecebimento> documentos;
    for (size_t i = 0; i < vendas.rows.size(); ++i)
        if (vendas.rows[i].at(ColunaMesaDosDocumentos) == QStringLiteral("1")) {
            semParcela.push_back(i);
            documentos.push_back({vendas.rows[i].at(ColunaEmpresaDosDocumentos),
                                  vendas.rows[i].at(ColunaNumeroDosDocumentos),
                                  {}});
        }
    const std::vector<bool> com = ComRecebimento(conexao, s + ".recpag", documentos, QString());
    for (size_t j = 0; j < com.size(); ++j)
        if (com[j])
            vendas.rows[semParcela[j]][ColunaMesaDosDocumentos] = QStringLiteral("0");
    std::stable_partition(vendas.rows.begin(), vendas.rows.end(), [](const auto& linha) {
        return linha.at(ColunaMesaDosDocumentos) != QStringLiteral("1");
    });
}

} // namespace

QStringList ConsultasFechamentoCaixa(const FiltroFechamentoCaixa& f, const QString& t, const QString& s)
{
    const FiltrosLimpos limpos(f);
    const QString& operador = limpos.operador;
    // The summary's figure of query `n`, read as `campo`.
    const auto figura = [&t](int n, const QString& campo = "valor") {
        return "select " + campo + " from " + t + " where recno=-" + QString::number(n);
    };
    return {
        "select forma,valor from " + t + " where " + LinhasAbaixoDoResumo() +
            " and (locate(tipo,'C')>0 or locate('( + )',forma)>0 or locate('( - )',forma)>0 OR "
            "locate('( # )',forma)>0)",
        "select forma,valor from " + t + " where " + LinhasAbaixoDoResumo() + " and tipo='E'" +
            SemMarcasFechamento(t, s),
        DocumentosFechamento(f, limpos, t, s, LimiteDasVendas(t)),
        "select numero,codigo,descricao,qtde,desconto,acrescimo,totalprodutos,fornecedor,codigofornecedor,"
        "vldesconto,vlacrescimo from " +
            t + " where " + LinhasAbaixoDoResumo() + " and tipo='I'",
        figura(5, "valor as `SUM(DESCONTO)`"),
        figura(6, "valor as valor"),
        "select valor from " + t + " where " + LinhasAbaixoDoResumo() + " and locate('( - )',forma)>0",
        f.semPagamento ? "select coalesce((" + figura(8) + "),0) total,('OP sem pag')titulo"
                       : "select coalesce((" + figura(8) + "),0)total,('OS / OP R$')titulo",
        "select COALESCE((" + figura(9) + "),0)",
        figura(10, "cast(valor as double) total,qtdepessoas qtdevendas"),
        "select COALESCE((" + figura(11) + "),0)",
        figura(12, "valor as vendedor"),
        figura(13, "valor as `sum(valor)`"),
        "select COALESCE((" + figura(14) + "),0) totalitens",
        figura(15, "valor as total"),
        // The payments of the listed documents, their total last; an empty list when not asked for.
        f.pagamentos
            ? "select * from " + TabelaPagamentosFechamento() + " order by recno"
            : QString("select '' empresa,'' formapagamento,'' documento,0 valorprevisto from dual where 1=0"),
        "select " + ColocarAspas(limpos.rotuloMaquina()) + " as maquina," +
            (operador.isEmpty() ? QString("'TD'") : ColocarAspas(operador)) + " as operador," +
            (f.empresa.isEmpty() ? QString("'Todas as empresas'") : ColocarAspas(f.empresa)) + " as empresa",
        figura(18, "COALESCE(valor,0) as qtde"),
        "select COALESCE((" + figura(19) + "),0) as valor",
        "select forma from " + t + " where " + LinhasAbaixoDoResumo() + " and tipo='N' order by recno",
    };
}

FechamentoCaixaLido LerFechamentoCaixa(const FiltroFechamentoCaixa& f, Connection& trabalho,
                                       const QString& bancoRede, const ProgressoRelatorio& progresso)
{
    const QString t = TabelaFechamentoCaixa();
    const FiltrosLimpos limpos(f);
    const QString limite = LerLimiteDasVendas(trabalho, ConexaoTill().database);
    FechamentoCaixaLido lido;
    ResultSet vendas;
    if (f.vendas) {
        // The listed sales read nothing of the work table: read on a connection of their own
        // while the fill runs, closed before this returns.
        LeituraParalela leitura("fechamento-vendas", trabalho,
                                "select " + QString(ColunasDosDocumentos) + " from (" +
                                    VendasDosDocumentos(f, limpos, bancoRede, limite, true) +
                                    ") g order by data,numero,o3",
                                [&bancoRede](Connection& conexao, ResultSet& lido) {
                                    CompletarMomentos(conexao, bancoRede, lido);
                                    CompletarGrupos(conexao, bancoRede, lido);
                                });
        lido.usadas = PreencherAteVenda(f, trabalho, progresso, limite);
        vendas = std::move(leitura.resultado());
    } else {
        lido.usadas = PreencherAteVenda(f, trabalho, progresso, limite);
    }
    const QStringList consultas = ConsultasFechamentoCaixa(f, t, bancoRede);
    for (int i = 0; i < consultas.size(); ++i) {
        if (i != 2 || !f.vendas) {
            lido.consultas.push_back(trabalho.query(consultas.at(i)));
            continue;
        }
        // The table's documents with the columns of the whole list (no sale is numbered 0), and
        // the sales put before the table's rows of the same group, as the list's order has them.
        ResultSet documentos = trabalho.query(DocumentosFechamento(f, limpos, t, bancoRede, "0"));
        const auto grupo = [](const std::vector<std::optional<QString>>& linha) {
            return linha.at(ColunaMesaDosDocumentos);
        };
        std::vector<std::vector<std::optional<QString>>> linhas;
        linhas.reserve(vendas.rows.size() + documentos.rows.size());
        auto venda = vendas.rows.begin();
        for (auto& linha : documentos.rows) {
            for (; venda != vendas.rows.end() && grupo(*venda) <= grupo(linha); ++venda)
                linhas.push_back(std::move(*venda));
            linhas.push_back(std::move(linha));
        }
        for (; venda != vendas.rows.end(); ++venda)
            linhas.push_back(std::move(*venda));
        documentos.rows = std::move(linhas);
        lido.consultas.push_back(std::move(documentos));
    }
    return lido;
}
