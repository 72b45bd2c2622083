#include "finance/gravacao_lancamento.h"

#include "finance/identidade_recpag.h"
#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/momento_servidor.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/digits.h"

#include <QDateTime>
#include <QStringBuilder>
#include <cmath>

namespace {

QString LiteralColuna(const ColunaLancamento& c, const std::optional<QString>& valor)
{
    if (!valor)
        return QStringLiteral("NULL");
    if (c.binario)
        return SqlBytesLiteral(valor->toLatin1());
    return ColocarAspas(*valor);
}

// The same for a statement the server keeps prepared under its shape (its texts taken as its
// values): bytes go as the text of their digits through unhex(), so every history fits the one
// shape; the server stores the same bytes as from x'...'.
QString LiteralColunaGuardada(const ColunaLancamento& c, const std::optional<QString>& valor)
{
    if (valor && c.binario)
        return SqlBytesLiteralKept(valor->toLatin1());
    return LiteralColuna(c, valor);
}

// A stored value as the log shows it: dates as dd/mm/yyyy, numbers with the decimal comma, a
// history's bytes as its text.
QString TextoDoLog(const ColunaLancamento& c, const std::optional<QString>& valor)
{
    if (!valor)
        return {};
    switch (c.tipo) {
    case FieldType::Date: {
        const QDate d = QDate::fromString(valor->left(10), "yyyy-MM-dd");
        return d.isValid() ? d.toString("dd/MM/yyyy") : *valor;
    }
    case FieldType::Float:
        return QString(*valor).replace('.', ',');
    default:
        return c.binario ? QString::fromUtf8(valor->toLatin1()) : *valor;
    }
}

// Whether two values of a column are the same stored value: a number as the screen wrote it
// ("50") and as the server gives it back ("50.0000") are.
bool MesmoValor(const ColunaLancamento& c, const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    switch (c.tipo) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Boolean: {
        bool okA = true, okB = true;
        const double x = a->trimmed().isEmpty() ? 0 : a->toDouble(&okA);
        const double y = b->trimmed().isEmpty() ? 0 : b->toDouble(&okB);
        return okA && okB && std::abs(x - y) < 0.00005;
    }
    case FieldType::Date:
        return a->left(10) == b->left(10);
    default:
        return false;
    }
}

// The stored value of a column of a row read from the server, by name.
std::optional<QString> ValorDe(const ResultSet& r, const QString& nome)
{
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(nome, Qt::CaseInsensitive) == 0)
            return r.rows.empty() ? std::nullopt : r.rows[0][i];
    return std::nullopt;
}

QString Texto(const ResultSet& r, const QString& nome)
{
    return ValorDe(r, nome).value_or(QString());
}

double Numero(const ResultSet& r, const QString& nome)
{
    return Texto(r, nome).toDouble();
}

QString DataSqlDoServidor(const std::optional<QString>& valor)
{
    if (!valor || valor->isEmpty() || valor->startsWith("0000"))
        return QStringLiteral("null");
    return ColocarAspas(valor->left(10));
}

void Registrar(Connection& conexao, const std::vector<LinhaLog>& logs)
{
    for (const LinhaLog& l : logs)
        GravarLogNaUnidade(conexao, l.operacao, l.detalhe);
}

// The server's "yyyy-mm-dd hh:mm:ss" as a date and time (invalid when it is not one), read by
// position: a parse by format costs more than the rest of the log row.
QDateTime MomentoDoServidor(const QString& texto)
{
    if (texto.size() < 19 || texto[4] != u'-' || texto[7] != u'-' || texto[10] != u' ' || texto[13] != u':' ||
        texto[16] != u':')
        return {};
    int partes[6] = {};
    const qsizetype inicios[6] = {0, 5, 8, 11, 14, 17};
    const qsizetype tamanhos[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        partes[i] = digitsAt(texto, inicios[i], tamanhos[i]);
        if (partes[i] < 0)
            return {};
    }
    const QDate data(partes[0], partes[1], partes[2]);
    const QTime hora(partes[3], partes[4], partes[5]);
    if (!data.isValid() || !hora.isValid())
        return {};
    return QDateTime(data, hora);
}

// The same, dated by the server's moment the unit read ("yyyy-mm-dd hh:mm:ss").
void RegistrarEm(Connection& conexao, const std::vector<LinhaLog>& logs, const QString& momento)
{
    const QDateTime quando = MomentoDoServidor(momento);
    for (const LinhaLog& l : logs)
        GravarLogNaUnidadeEm(conexao, l.operacao, l.detalhe, quando);
}

// The same, the last row left in the unit's tail: it goes to the server with the commit, and a
// month's table not made yet keeps it for later, as a row written alone would be kept.
void RegistrarEm(Connection& conexao, const std::vector<LinhaLog>& logs, const QString& momento,
                 PostingTail& cauda)
{
    if (logs.empty())
        return;
    const QDateTime quando = MomentoDoServidor(momento);
    for (size_t i = 0; i + 1 < logs.size(); ++i)
        GravarLogNaUnidadeEm(conexao, logs[i].operacao, logs[i].detalhe, quando);
    std::optional<LinhaLogNaUnidade> linha =
        LinhaLogNaUnidadeEm(conexao, logs.back().operacao, logs.back().detalhe, quando);
    if (!linha)
        return;
    // Kept prepared under its shape as the entry's insert is: every row of the month's table fits it.
    cauda.statements.push_back({linha->sql, {}, {}, true});
    cauda.lastTableMissing = [guardada = std::move(*linha)] { GuardarLinhaLogSemTabela(guardada); };
}

} // namespace

namespace {
const QString LeituraAgora = QStringLiteral("select now()");

QString AgoraLido(const ResultSet& r)
{
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}
} // namespace

QString AgoraNoServidor(Connection& conexao)
{
    return AgoraLido(conexao.query(LeituraAgora));
}

QString LeituraInicialLancamento(const GravacaoLancamento& g)
{
    return g.inclusao ? LeituraAgoraEMaioresIdRecpag() : LeituraAgora;
}

ResultadoGravacao EscreverLancamento(Connection& conexao, const GravacaoLancamento& g, const ResultSet* lido,
                                     PostingTail* cauda)
{
    ResultadoGravacao resultado;
    // An insertion reads the server's clock with its identity's draw, in one trip.
    if (g.inclusao) {
        const AgoraEIdRecpag agoraEId =
            lido ? AgoraEProximoIdRecpag(conexao, *lido) : AgoraEProximoIdRecpag(conexao);
        resultado.dataHora = agoraEId.agora;
        resultado.idRecpag = agoraEId.id;
    } else {
        resultado.dataHora = lido ? AgoraLido(*lido) : AgoraNoServidor(conexao);
    }
    const QString operador = ColocarAspas(g.operador);
    const QString agora = ColocarAspas(resultado.dataHora);
    if (!g.auxiliarRta.isEmpty())
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(g.auxiliarRta) +
                        " and tipolancamento=" + ColocarAspas("distribuido"));
    if (g.inclusao) {
        // Nothing else goes before the commit but its log row: the entry goes with it, and its
        // number, the posting's reference, comes back from the server in that exchange. There
        // the server keeps the insert prepared under its shape, its identity written as a text
        // (the same number stored), so each post sends its values alone.
        const bool naCauda = cauda && !g.ratear && g.auxiliarDoc.isEmpty() && g.logs.size() <= 1;
        // The statement is written in one text, the names and the values side by side.
        QString sql = QStringLiteral("insert into recpag (id_recpag,operador,datahoraatualizado");
        const QString id = QString::number(resultado.idRecpag);
        QString valores = naCauda ? QString(u'\'' % id % u'\'') : id;
        valores += u',' % operador % u',' % agora;
        sql.reserve(40 * qsizetype(g.colunas.size()) + 64);
        valores.reserve(24 * qsizetype(g.colunas.size()) + 64);
        for (const ColunaLancamento& c : g.colunas) {
            const QString nome = MinusculasNome(c.nome);
            if (nome == QLatin1StringView("recno") || nome == QLatin1StringView("id_recpag") ||
                nome == QLatin1StringView("operador") || nome == QLatin1StringView("datahoraatualizado"))
                continue;
            sql += u',';
            sql += nome;
            valores += u',';
            valores += naCauda ? LiteralColunaGuardada(c, c.valor) : LiteralColuna(c, c.valor);
        }
        sql += QLatin1StringView(") values (");
        sql += valores;
        sql += u')';
        if (naCauda) {
            // recno is left empty here: the reference brings it back.
            cauda->beforeReference.push_back({sql, {}, {}, true});
            cauda->reference = QStringLiteral("last_insert_id()");
        } else {
            conexao.execute(sql);
            resultado.recno = QString::number(conexao.lastInsertId());
        }
    } else {
        resultado.recno = g.recno;
        // The entry is locked until the unit ends: a workstation that deletes or edits it at the
        // same time waits, and then sees this edit.
        const ResultSet gravado =
            conexao.query("select * from recpag where recno=" + ColocarAspas(g.recno) + " for update");
        if (gravado.rows.empty())
            throw LancamentoAusente();
        resultado.idRecpag = TextoParaInteiro(Texto(gravado, "id_recpag"));
        QStringList atribuicoes;
        QStringList memo;
        if (resultado.idRecpag == 0) {
            resultado.idRecpag = ProximoIdRecpag(conexao);
            atribuicoes << "id_recpag=" + QString::number(resultado.idRecpag);
        }
        for (size_t i = 0; i < g.colunas.size(); ++i) {
            const ColunaLancamento& c = g.colunas[i];
            const std::optional<QString> armazenado = ValorDe(gravado, c.nome);
            if (armazenado == c.valor)
                continue;
            const std::optional<QString> antes = i < g.antes.size() ? g.antes[i] : armazenado;
            // Another workstation wrote this column since the edit began: this edit does not
            // overwrite it unseen.
            if (!MesmoValor(c, armazenado, antes) && !MesmoValor(c, armazenado, c.valor))
                throw LancamentoAlterado();
            atribuicoes << c.nome.toLower() + "=" + LiteralColuna(c, c.valor);
            memo << "Campo [" + c.nome + "] (" + TextoDoLog(c, antes) + ") ==> " + " (" +
                        TextoDoLog(c, c.valor) + ")";
        }
        atribuicoes << "operador=" + operador << "datahoraatualizado=" + agora;
        conexao.execute("update recpag set " + atribuicoes.join(',') +
                        " where recno=" + ColocarAspas(g.recno));
        if (!memo.isEmpty()) {
            memo << "Alteração Recpag (Registro=" + g.recno + ")";
            GravarLogNaUnidade(conexao, "Alteração Arquivo", memo.join(CRLF));
        }
    }
    if (!g.auxiliarDoc.isEmpty())
        conexao.execute("update recpag set valorprevisto=" + ValorSql(g.valorDoc) + ",valorreal=" +
                        ValorSql(g.valorDoc) + " where documentoauxiliar=" + ColocarAspas(g.auxiliarDoc));
    if (cauda && !g.ratear)
        RegistrarEm(conexao, g.logs, resultado.dataHora, *cauda);
    else
        RegistrarEm(conexao, g.logs, resultado.dataHora);
    if (g.ratear)
        resultado.partes = RatearLancamento(conexao, resultado.recno, g.operador, &resultado.auxiliarRateio);
    return resultado;
}

std::vector<RegraRateio> RegrasRateio(Connection& conexao, const QString& secundario, const QString& empresa)
{
    const ResultSet r =
        conexao.query("select empresarateio,empresa,percentual,principalratiar,secundarioratiar from rateio "
                      "where secundario=" +
                      ColocarAspas(secundario) + " order by recno");
    std::vector<RegraRateio> regras;
    if (r.rows.empty())
        return regras;
    const bool porEmpresa = !r.rows[0][0].value_or(QString()).trimmed().isEmpty();
    for (const auto& l : r.rows) {
        if (porEmpresa &&
            l[0].value_or(QString()).trimmed().compare(empresa.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        regras.push_back({l[1].value_or(QString()), l[2].value_or(QString()).toDouble(),
                          l[3].value_or(QString()), l[4].value_or(QString())});
    }
    return regras;
}

int RatearLancamento(Connection& conexao, const QString& recno, const QString& operador,
                     QString* auxiliarSaida)
{
    const ResultSet e = conexao.query("select * from recpag where recno=" + ColocarAspas(recno));
    if (e.rows.empty())
        return 0;
    if (Texto(e, "tipolancamento").trimmed().compare("DISTRIBUIDO", Qt::CaseInsensitive) == 0)
        return 0;
    const QString proprio = Texto(e, "documentoauxiliar").trimmed();
    // An entry whose auxiliary document links it elsewhere (a "DOC" pair, a distribution, a
    // service order) is left as it is: its parts would carry that document, so the pair's next
    // post would set every one of them to the pair's whole value, and deleting the entry would
    // leave them behind as paid entries of their own.
    if (!proprio.isEmpty() && !Rateio(proprio))
        return 0;
    const std::vector<RegraRateio> regras =
        RegrasRateio(conexao, Texto(e, "custosecundario"), Texto(e, "empresa"));
    if (regras.empty())
        return 0;
    QString auxiliar = proprio;
    if (auxiliar.isEmpty()) {
        const qint64 n = AvancarContador(conexao, "RateioAutomatico", {}, {99999, false});
        auxiliar =
            "RTA-" + ZerosEsquerda(n, 5) + "/" + (CodigoMaquina.isEmpty() ? QString("a0") : CodigoMaquina);
    }
    // The earlier parts, in the forms they have had.
    conexao.execute("delete from recpag where documento=" +
                    ColocarAspas("RT-" + SomenteNumeros(Texto(e, "documento")).trimmed()));
    conexao.execute("delete from recpag where documento like " +
                    ColocarAspas("RT-" + ZerosEsquerda(recno.toLongLong(), 13) + "%"));
    if (!proprio.isEmpty())
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(proprio) +
                        " and tipolancamento=" + ColocarAspas("distribuido"));

    const QString agora = ColocarAspas(AgoraNoServidor(conexao));
    const QString hoje = ColocarAspas(DataHoje().toString("yyyy-MM-dd"));
    const double previsto = Numero(e, "valorprevisto");
    const double real = Numero(e, "valorreal");
    const QString vencimento = DataSqlDoServidor(ValorDe(e, "datavencimento"));
    const QString tipo = TipoParteRateio(Texto(e, "tipo"));
    const std::optional<QString> historico = ValorDe(e, "historico");
    const int total = int(regras.size());
    // Each part is the entry's share rounded to the cent, halves up. When the shares make the whole
    // entry, the last part takes what the cents leave, so the parts add up to the entry to the cent.
    const Dinheiro cem = Dinheiro::deInteiro(100);
    Dinheiro somaPercentuais;
    for (const RegraRateio& r : regras)
        somaPercentuais += Dinheiro::deDouble(r.percentual);
    const bool inteiro = somaPercentuais == cem;
    const Dinheiro previstoExato = Dinheiro::deDouble(previsto).emCentavos();
    const Dinheiro realExato = Dinheiro::deDouble(real).emCentavos();
    Dinheiro previstoRepartido, realRepartido;
    int parte = 0;
    for (size_t k = 0; k < regras.size(); ++k) {
        const RegraRateio& r = regras[k];
        const Dinheiro percentual = Dinheiro::deDouble(r.percentual);
        Dinheiro partePrevista = RazaoMeioAcima(previstoExato, percentual, cem, 2);
        Dinheiro parteReal = RazaoMeioAcima(realExato, percentual, cem, 2);
        if (inteiro && k + 1 == regras.size()) {
            partePrevista = previstoExato - previstoRepartido;
            parteReal = realExato - realRepartido;
        }
        previstoRepartido += partePrevista;
        realRepartido += parteReal;
        const double valorPrevisto = partePrevista.paraDouble();
        double valorReal = parteReal.paraDouble();
        if (valorReal == 0)
            valorReal = valorPrevisto;
        const qint64 id = ProximoIdRecpag(conexao);
        const QStringList valores{
            ColocarAspas(r.empresa),
            ColocarAspas(Texto(e, "cliente")),
            ColocarAspas(auxiliar + "-" + ZerosEsquerda(parte + 1, 3) + "/" + ZerosEsquerda(total, 3)),
            hoje,
            vencimento,
            ColocarAspas(ValorSql(valorPrevisto)),
            vencimento,
            ColocarAspas(ValorSql(valorReal)),
            ColocarAspas("SIM"),
            ColocarAspas(tipo),
            ColocarAspas(r.secundario),
            ColocarAspas(r.principal),
            ColocarAspas(Texto(e, "formapagamento")),
            ColocarAspas("Dolmex"),
            agora,
            ColocarAspas(Texto(e, "clienteconta")),
            ColocarAspas("DISTRIBUIDO"),
            ColocarAspas(Texto(e, "numerodocumento")),
            ColocarAspas(auxiliar),
            historico ? SqlBytesLiteral(historico->toLatin1()) : QStringLiteral("NULL"),
            QString::number(id),
        };
        conexao.execute(
            "insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,"
            "DataPagamento,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
            "operador,datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,"
            "documentoauxiliar,Historico,id_recpag)  VALUES (" +
            valores.join(',') + ")");
        ++parte;
    }
    conexao.execute("update recpag set tipolancamento='DISTRIBUIDOR',operador=" + ColocarAspas(operador) +
                    ",DocumentoAuxiliar=" + ColocarAspas(auxiliar) + ",DataHoraAtualizado=" + agora +
                    " where recno=" + ColocarAspas(recno));
    if (auxiliarSaida)
        *auxiliarSaida = auxiliar;
    return parte;
}

void ExcluirLancamento(Connection& conexao, const ExclusaoLancamento& e)
{
    if (!e.docAuxiliar.isEmpty())
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(e.docAuxiliar) +
                        " and tipo=" + ColocarAspas(e.docTipo) + " and datadocumento=" + e.docData +
                        " and valorprevisto=" + ColocarAspas(e.docValor));
    Registrar(conexao, e.logs);
    conexao.execute("delete from recpag where recno=" + ColocarAspas(e.recno));
    if (!e.auxiliarRateio.isEmpty())
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(e.auxiliarRateio) +
                        " and tipolancamento=" + ColocarAspas("DISTRIBUIDO"));
}
