#include "account/baixa_cliente.h"

#include "core/business/cartao.h"
#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/momento_servidor.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/digits.h"
#include "platform/sql/json_array.h"
#include "platform/sql/plain_decimal.h"
#include "platform/sql/transaction.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringBuilder>
#include <QTime>

#include <cmath>

namespace {

// A day in one of the account's layouts ("yyyy-MM-dd" or "dd/MM/yyyy"), optionally followed by
// " HH:mm:ss", written by its digits: a settlement writes a dozen of them. Days of other years go
// through Qt's format routine.
QString TextoDiaConta(const QDate& dia, bool iso, const QTime* hora = nullptr)
{
    const QString texto = DiaPorDigitos(dia, iso, hora);
    if (!texto.isNull())
        return texto;
    const QString formato = QString(iso ? "yyyy-MM-dd" : "dd/MM/yyyy") + (hora ? " HH:mm:ss" : "");
    return hora ? QDateTime(dia, *hora).toString(formato) : dia.toString(formato);
}

// A value added where it stands in a statement being written, quoted and escaped as
// ColocarAspas does it, without a text of its own: a settlement writes a few dozen of them.
void AspasEm(QString& sql, const QString& texto)
{
    sql += u'\'';
    sql += EscapeSqlText(texto);
    sql += u'\'';
}

// A day added as DataSqlConta writes it.
void DiaEm(QString& sql, const QDate& dia)
{
    if (!dia.isValid()) {
        sql += QLatin1StringView("null");
        return;
    }
    sql += u'\'';
    sql += TextoDiaConta(dia, true);
    sql += u'\'';
}

} // namespace

QString DataSqlConta(const QDate& d)
{
    return d.isValid() ? ColocarAspas(TextoDiaConta(d, true)) : QStringLiteral("null");
}

QString DinheiroConta(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Centavos(valor), 'f', 2);
}

namespace {

QString DataHoraSqlConta(const QDateTime& d)
{
    if (!d.isValid())
        return ColocarAspas(d.toString("yyyy-MM-dd HH:mm:ss"));
    const QTime hora = d.time();
    return ColocarAspas(TextoDiaConta(d.date(), true, &hora));
}

QString Texto2Conta(double v)
{
    return QString::number(v, 'f', 2);
}

// The screen's number text (comma decimal) the card-fee routine reads.
QString TextoTelaConta(double v)
{
    return QString::number(v, 'f', 2).replace('.', ',');
}

QString CampoConta(const ResultSet& r, int coluna)
{
    return r.rows.empty() ? QString() : r.rows[0][coluna].value_or(QString());
}

// A day as the server writes it ("yyyy-MM-dd"), read by its digits; any other text (a zero
// date, say) as QDate reads it. Reading a row's dates through Qt's format parser costs more
// than the rest of the row.
QDate DiaDoServidorConta(const QString& texto)
{
    if (texto.isEmpty()) // null: no day, without the parser
        return {};
    if (texto.size() == 10 && texto[4] == u'-' && texto[7] == u'-') {
        const int ano = digitsAt(texto, 0, 4), mes = digitsAt(texto, 5, 2), dia = digitsAt(texto, 8, 2);
        if (ano >= 0 && mes >= 0 && dia >= 0 && QDate::isValid(ano, mes, dia))
            return QDate(ano, mes, dia);
    }
    return QDate::fromString(texto, "yyyy-MM-dd");
}

// The same for a moment ("yyyy-MM-dd HH:mm:ss").
QDateTime MomentoDoServidorConta(const QString& texto)
{
    if (texto.size() == 19 && texto[10] == u' ' && texto[13] == u':' && texto[16] == u':') {
        const QDate dia = DiaDoServidorConta(texto.left(10));
        const int h = digitsAt(texto, 11, 2), m = digitsAt(texto, 14, 2), s = digitsAt(texto, 17, 2);
        if (dia.isValid() && h >= 0 && m >= 0 && s >= 0 && QTime::isValid(h, m, s))
            return QDateTime(dia, QTime(h, m, s));
    }
    return QDateTime::fromString(texto, "yyyy-MM-dd HH:mm:ss");
}

// Writes the card-fee rows of one received amount; its failure fails the unit it joins.
void TaxaCartaoConta(const QString& documento, const QString& empresa, const ContextoConta& c,
                     const QString& forma, const QDate& vencimento, const QString& conta, double taxa,
                     double total)
{
    if (!LancarTaxaCartao(documento, empresa, c.fantasia, forma, vencimento.toString("dd/MM/yyyy"), conta,
                          TextoTelaConta(taxa), TextoTelaConta(total), false))
        throw SqlError(0, "taxa de cartão não gravada: " + documento);
}

} // namespace

double Centavos(double valor)
{
    return CentavosMeioAcima(valor);
}

QString NumeroSqlConta(double valor)
{
    const double v = Centavos(valor);
    // An amount of whole cents by their digits: the double nearest to a number of cents is written
    // to two places as those cents. A negative zero and amounts whose cents a double no longer
    // holds exactly go through Qt's writer.
    if (std::abs(v) < 1e12 && !(v == 0 && std::signbit(v))) {
        const qint64 centavos = std::llround(v * 100);
        if (double(centavos) / 100 == v) {
            char16_t texto[24];
            int i = 24;
            qint64 resto = centavos < 0 ? -centavos : centavos;
            for (int casa = 0; casa < 2; ++casa, resto /= 10)
                texto[--i] = char16_t(u'0' + resto % 10);
            texto[--i] = u'.';
            do {
                texto[--i] = char16_t(u'0' + resto % 10);
                resto /= 10;
            } while (resto > 0);
            if (centavos < 0)
                texto[--i] = u'-';
            return QString(reinterpret_cast<const QChar*>(texto + i), 24 - i);
        }
    }
    return Texto2Conta(v);
}

namespace {

// The columns of a payment form the account reads, in this order.
const char* const ColunasFormaConta = "descricao,clienteconta,dias,administracao,qtdediv,p1,p2,p3,p4,p5,p6";

FormaPagamentoConta FormaDaLinhaConta(const std::vector<std::optional<QString>>& l)
{
    const auto numero = [&l](int i) { return l[i].value_or("0").toDouble(); };
    FormaPagamentoConta f;
    f.descricao = l[0].value_or(QString());
    f.clienteConta = l[1].value_or(QString());
    f.dias = static_cast<int>(numero(2));
    f.administracao = numero(3);
    f.qtdeDiv = static_cast<int>(numero(4));
    for (int i = 0; i < 6; ++i)
        f.prazos[i] = static_cast<int>(numero(5 + i));
    return f;
}

} // namespace

std::optional<FormaPagamentoConta> LerFormaPagamentoConta(Connection& conexao, const QString& descricao)
{
    if (descricao.trimmed().isEmpty())
        return std::nullopt;
    const ResultSet r =
        conexao.query("select " + QString(ColunasFormaConta) +
                      " from formapag where descricao=" + ColocarAspas(descricao) + " limit 1");
    if (r.rows.empty())
        return std::nullopt;
    return FormaDaLinhaConta(r.rows[0]);
}

double ValorAtualizadoEntrada(double valor, const QDate& vencimento, const QDate& hoje, double multa,
                              double juros, int diasCarencia)
{
    if ((juros <= 0 && multa <= 0) || !vencimento.isValid() || vencimento >= hoje)
        return valor;
    const qint64 atraso = vencimento.daysTo(hoje);
    if (diasCarencia > 0 && diasCarencia >= atraso)
        return valor;
    return ValorComMultaEJuros(valor, multa, juros, atraso);
}

QDateTime AgoraConta()
{
    // Read now: the moment last read may be the login's, hours ago.
    DataHoraServidor(&QvDbGlobal().Rede);
    const QDateTime lido = DataHoraServidorLida();
    return lido.isValid() ? lido : QDateTime::currentDateTime();
}

QString BaseDocumentoBaixa(const QString& documento)
{
    const int f = documento.indexOf("-F");
    return f < 0 ? documento : documento.left(f);
}

CasoBaixa EscolherCasoBaixa(const BaixaCliente& b)
{
    if (b.desconto > 0)
        return CasoBaixa::Desconto;
    if (b.prorrogacao)
        return CasoBaixa::Prorrogacao;
    // Short of the amount due by a cent or less: settled in full with the value typed.
    if (Centavos(b.valorAtualizado - b.valorRecebido) <= 0.01)
        return CasoBaixa::Total;
    return CasoBaixa::Parcial;
}

QString RecusaDescontoBaixa(double desconto, double previsto, bool direito, double limitePercentual)
{
    const Dinheiro d = Dinheiro::deDouble(desconto).emCentavos();
    if (d.zero())
        return {};
    if (!direito)
        return ", usuário não tem direito a conceder desconto !!!";
    if (!d.positivo())
        return ", desconto negativo não é permitido !!!";
    if (limitePercentual <= 0)
        return ", não foi definido limite de descontos nem na configuração nem no direito do usuário !!!";
    // discount × 100 against amount × limit: both exact, no rounding of the allowed share.
    if (d * Dinheiro::deInteiro(100) > Dinheiro::deDouble(previsto) * Dinheiro::deDouble(limitePercentual))
        return ", o desconto está maior que o % definido na configuracao / direito do usuário [" +
               QString::number(limitePercentual, 'g', 10).replace('.', ',') +
               "%] na configuração nem no direito do usuário !!!";
    return {};
}

QString RecusaEntradaFechada()
{
    return NomeUsuario + ", este lançamento já foi baixado ou excluído em outra estação, verifique !!!";
}

namespace {

// The entry of `recno` under a row lock, with `mais` read in the same row after its columns
// (`mais` values of the JSON array, each after a comma), into `valores` from the 12th on.
// The entry's columns come as one JSON array and its history on its own: the server describes
// two columns instead of a dozen, and the program reads one text for all but one of them. The
// history is a blob, its bytes kept as they are (one character per byte), as a column's.
std::optional<EntradaConta> LerEntradaContaCom(Connection& conexao, const QString& recno, const QString& mais,
                                               std::vector<std::optional<QString>>& valores)
{
    const ResultSet r = conexao.queryKept(
        QLatin1StringView("select json_array(recno,empresa,custoprincipal,custosecundario,documento,"
                          "formapagamento,tipo,datavencimento,datadocumento,valorprevisto,now()") %
        mais % QLatin1StringView("),historico from recpag where recno=") % ColocarAspas(recno) %
        QLatin1StringView(" for update"));
    if (r.rows.empty())
        return std::nullopt;
    if (!readServerJsonArray(r.rows[0][0].value_or(QString()), valores) || valores.size() < 11)
        throw SqlError(0, "entrada lida sem as suas colunas: " + recno);
    const auto campo = [&valores](int i) { return valores[i].value_or(QString()); };
    EntradaConta e;
    e.recno = campo(0);
    e.empresa = campo(1);
    e.custoPrincipal = campo(2);
    e.custoSecundario = campo(3);
    e.historico = r.rows[0][1].value_or(QString());
    e.documento = campo(4);
    e.documentoNulo = !valores[4].has_value();
    e.forma = campo(5);
    e.tipo = campo(6);
    e.vencimento = DiaDoServidorConta(campo(7));
    e.emissao = DiaDoServidorConta(campo(8));
    const QString valor = campo(9);
    if (!readPlainDecimal(valor, e.valor))
        e.valor = valor.toDouble();
    e.lidaEm = MomentoDoServidorConta(campo(10).left(19));
    return e;
}

// The entry under its lock and, in the same reading, what the settlement takes of the payment
// form `descricao`: its account, days and fee, the rest of the form left empty (none when no
// form has that name, or when there is no entry to carry it). The form's row comes from a
// subquery, which takes no lock, as one JSON array of those columns within the entry's: the
// settlement asks the server once for both instead of once for each.
std::optional<EntradaConta> LerEntradaEFormaConta(Connection& conexao, const QString& recno,
                                                  const QString& descricao,
                                                  std::optional<FormaPagamentoConta>& forma)
{
    std::vector<std::optional<QString>> valores;
    auto e = LerEntradaContaCom(conexao, recno,
                                QLatin1StringView(",(select json_array(clienteconta,dias,administracao) from "
                                                  "formapag where descricao=") %
                                    ColocarAspas(descricao) % QLatin1StringView(" limit 1)"),
                                valores);
    forma.reset();
    if (!e || valores.size() < 12 || !valores[11])
        return e;
    std::vector<std::optional<QString>> colunas;
    if (!readServerJsonArray(*valores[11], colunas) || colunas.size() != 3)
        return e;
    // As FormaDaLinhaConta reads the row: a null number is 0, a number's text is read as one.
    const auto numero = [&colunas](int i) {
        if (!colunas[i])
            return 0.0;
        double v = 0;
        return readPlainDecimal(*colunas[i], v) ? v : colunas[i]->toDouble();
    };
    FormaPagamentoConta f;
    f.clienteConta = colunas[0].value_or(QString());
    f.dias = static_cast<int>(numero(1));
    f.administracao = numero(2);
    forma = f;
    return e;
}

} // namespace

std::optional<EntradaConta> LerEntradaConta(Connection& conexao, const QString& recno)
{
    std::vector<std::optional<QString>> valores;
    return LerEntradaContaCom(conexao, recno, {}, valores);
}

namespace {

// The insert of LancarRecebimentoConta's cash row.
// `agora`: c.agora as DataHoraSqlConta writes it.
QString SqlRecebimentoConta(const ContextoConta& c, const QString& documento, double valor,
                            const QString& forma, const QString& agora)
{
    const QString descricao = c.fantasia % QLatin1StringView(" (") % documento % QLatin1Char(')');
    const QTime hora = c.agora.time();
    // The time as "%02d:%02d:%02d" writes it, by its digits when it is a time of the day.
    QString marca;
    if (hora.isValid()) {
        marca.resize(8);
        char16_t* d = reinterpret_cast<char16_t*>(marca.data());
        writeDigits(d, hora.hour(), 2);
        d[2] = u':';
        writeDigits(d + 3, hora.minute(), 2);
        d[5] = u':';
        writeDigits(d + 6, hora.second(), 2);
    } else {
        marca = QString::asprintf("%02d:%02d:%02d", hora.hour(), hora.minute(), hora.second());
    }
    marca += QString::number(QRandomGenerator::global()->bounded(99999));
    QString sql;
    sql.reserve(260 + 2 * (descricao.size() + c.empresaLocal.size() + c.usuario.size() + c.maquina.size() +
                           documento.size() + forma.size()));
    sql += QLatin1StringView("insert into caixa (dataemissao,datahoraemissao,empresa,formapagamento,cliente,"
                             "operador,numerocaixa,numerodocumento,documento,vendedor,valor) VALUES (");
    DiaEm(sql, c.agora.date());
    sql += u',';
    sql += agora;
    sql += u',';
    AspasEm(sql, c.empresaLocal);
    sql += u',';
    AspasEm(sql, QString(QLatin1StringView("( + ) ") % descricao).left(80));
    sql += QLatin1StringView(",'Pramvex Plus',");
    AspasEm(sql, c.usuario);
    sql += u',';
    AspasEm(sql, c.maquina);
    sql += u',';
    AspasEm(sql, documento);
    sql += u',';
    AspasEm(sql, marca);
    sql += u',';
    AspasEm(sql, forma);
    sql += u',';
    AspasEm(sql, NumeroSqlConta(valor)); // a text like the others: a shape the server keeps for any amount
    sql += u')';
    return sql;
}

} // namespace

void LancarRecebimentoConta(Connection& conexao, const ContextoConta& c, const QString& documento,
                            double valor, const QString& forma)
{
    conexao.execute(SqlRecebimentoConta(c, documento, valor, forma, DataHoraSqlConta(c.agora)));
}

void GravarLinhasRecibo(Connection& tmp, const QString& maquina, const std::vector<LinhaRecibo>& linhas)
{
    const QString tabela = "temprecpag" + maquina;
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + tabela);
        for (const auto& l : linhas)
            tmp.execute("insert into " + tabela +
                        " (documento,datadocumento,datavencimento,valorprevisto,TipoLancamento) VALUES (" +
                        ColocarAspas(l.documento.left(20)) + "," + DataSqlConta(l.emissao) + "," +
                        DataSqlConta(l.vencimento) + "," + ColocarAspas(NumeroSqlConta(l.valor)) + "," +
                        ColocarAspas(l.tipo) + ")");
    });
}

std::vector<LinhaRecibo> LerLinhasRecibo(Connection& tmp, const QString& maquina)
{
    std::vector<LinhaRecibo> linhas;
    const ResultSet r =
        tmp.query("select documento,datadocumento,datavencimento,valorprevisto,TipoLancamento from "
                  "temprecpag" +
                  maquina + " order by datavencimento,recno");
    for (const auto& l : r.rows)
        linhas.push_back({l[0].value_or(QString()), QDate::fromString(l[1].value_or(QString()), "yyyy-MM-dd"),
                          QDate::fromString(l[2].value_or(QString()), "yyyy-MM-dd"),
                          Centavos(l[3].value_or("0").toDouble()), l[4].value_or(QString())});
    return linhas;
}

namespace {

QString RecusaBaixaCliente(const BaixaCliente& b, CasoBaixa caso)
{
    const QString& u = NomeUsuario;
    if (b.contexto.contaVenda.trimmed().isEmpty())
        return u +
               ", não existe conta corrente definida para onde vai o recebimento, verifique na configuração "
               "deste Módulo.";
    if (b.forma.trimmed().isEmpty())
        return u + ", a forma de pagamento não pode ficar em branco !!!";
    if (b.qtde < 1)
        return u + ", a quantidade de parcelas tem que ser maior ou igual a 1 !!!";
    if (!b.prorrogacao) {
        if (!b.dataPagamento.isValid())
            return u + ", a data do Pagamento é inválida !!!";
        if (b.valorRecebido <= 0)
            return u + ", a data do pagamento está preenchida então o valor pago não pode ficar zerado !!!";
        if (b.dataPagamento > b.contexto.hoje)
            return u + ", a data do pagamento não pode ser maior que a data de hoje [" +
                   b.contexto.hoje.toString("dd/MM/yyyy") + "] verifique !!!";
    } else if (!b.novoVencimento.isValid()) {
        return u + ", a data do Vencimento é inválida !!!";
    }
    if (caso == CasoBaixa::Parcial) {
        if (b.formaDiferenca.trimmed().isEmpty())
            return u + ", a forma de pagamento da diferença não pode ficar em branco !!!";
        if (!b.dataDiferenca.isValid())
            return u + ", a data do pagamento da diferença é inválida !!!";
    }
    return {};
}

// A log row of the settlement, dated by the moment its entry was locked.
void RegistrarNaBaixa(Connection& conexao, const EntradaConta& e, const QString& operacao,
                      const QString& detalhe)
{
    GravarLogNaUnidadeEm(conexao, operacao, detalhe, e.lidaEm);
}

QString RecusaFormaConta(const QString& forma)
{
    return NomeUsuario + ", Forma de Pagamento [" + forma + "] não encontrada !!!";
}

// The update that settles the entry only while it is still open.
QString SqlAtualizarAberta(const QString& atribuicoes, const QString& condicao)
{
    return "update recpag set " % atribuicoes % " where " % condicao % " and tipo in ('2','8')";
}

// Settles the entry only while it is still open; false when another workstation got there first.
bool AtualizarAberta(Connection& conexao, const QString& atribuicoes, const QString& condicao)
{
    return conexao.execute(SqlAtualizarAberta(atribuicoes, condicao)) > 0;
}

} // namespace

ResultadoBaixa ExecutarBaixaCliente(Connection& conexao, const BaixaCliente& b)
{
    ResultadoBaixa res;
    res.caso = EscolherCasoBaixa(b);
    res.recusa = RecusaBaixaCliente(b, res.caso);
    if (!res.recusa.isEmpty())
        return res;
    // A form that does not exist would settle with no net value, account or days: refused.
    // A part payment checks both forms before its unit; the others read theirs with the entry.
    const bool formaComEntrada = res.caso != CasoBaixa::Parcial;
    std::optional<FormaPagamentoConta> forma;
    if (!formaComEntrada) {
        forma = LerFormaPagamentoConta(conexao, b.forma);
        if (!forma) {
            res.recusa = RecusaFormaConta(b.forma);
            return res;
        }
        if (!LerFormaPagamentoConta(conexao, b.formaDiferenca)) {
            res.recusa = RecusaFormaConta(b.formaDiferenca);
            return res;
        }
    }
    const ContextoConta& c = b.contexto;
    const QString hojeTexto = TextoDiaConta(c.hoje, false);
    const QString agora = DataHoraSqlConta(c.agora);
    const QString porRecno = "recno=" + ColocarAspas(b.recno);

    RunInTransaction(conexao, [&] {
        res.recibo.clear();
        res.diferenca = 0;
        std::optional<EntradaConta> e;
        if (formaComEntrada) {
            e = LerEntradaEFormaConta(conexao, b.recno, b.forma, forma);
            if (!e) // no row carried the form
                forma = LerFormaPagamentoConta(conexao, b.forma);
            // An unknown form is refused before anything else, whatever the entry's state.
            if (!forma) {
                res.recusa = RecusaFormaConta(b.forma);
                return;
            }
        } else {
            e = LerEntradaConta(conexao, b.recno);
        }
        if (!e || !e->aberta()) {
            res.recusa = RecusaEntradaFechada();
            return;
        }
        const QString base = BaseDocumentoBaixa(e->documento);
        // A settlement in full sends its cash row with its other statements; the others write it first.
        std::optional<QString> recebimento;
        if (!b.prorrogacao)
            recebimento = SqlRecebimentoConta(c, e->documento, b.valorRecebido, b.forma, agora);
        if (recebimento && res.caso != CasoBaixa::Total) {
            conexao.execute(*recebimento);
            recebimento.reset();
        }

        switch (res.caso) {
        case CasoBaixa::Desconto: {
            const QString linha = "[ " + c.agora.toString("dd/MM/yyyy HH:mm:ss") + " - " + c.usuario + " ] " +
                                  "desconto de R$ " + Texto2Conta(b.desconto) + "\r\n";
            if (!AtualizarAberta(conexao,
                                 "datapagamento=" + DataSqlConta(b.dataPagamento) +
                                     ",valorreal=" + NumeroSqlConta(b.valorRecebido) +
                                     ",tipo='4',historico=concat(" + ColocarAspas(linha) +
                                     ",coalesce(historico,'')),formapagamento=" + ColocarAspas(b.forma),
                                 porRecno))
                throw SqlError(0, "entrada fechada");
            RegistrarNaBaixa(conexao, *e, "Baixa Pagamento",
                             "Empresa=" + e->empresa + " Documento " + e->documento +
                                 " Pagamento=" + b.dataPagamento.toString("dd/MM/yyyy") +
                                 " Valor Pago=" + Texto2Conta(b.valorRecebido) + "  Cliente:" + c.fantasia +
                                 "\r\n Houve desconto de R$ " + Texto2Conta(b.desconto));
            break;
        }
        case CasoBaixa::Prorrogacao: {
            // The fine and interest due today become part of the entry's amount.
            const double valor = Centavos(std::max(e->valor, b.valorAtualizado));
            RegistrarNaBaixa(conexao, *e, "Prorrogação",
                             "Prorrogado " + e->documento +
                                 " de Vencimento=" + e->vencimento.toString("dd/MM/yyyy") +
                                 " para Vencimento=" + b.novoVencimento.toString("dd/MM/yyyy") +
                                 "  Cliente:" + c.fantasia);
            QString atribuicoes = "datavencimento=" + DataSqlConta(b.novoVencimento) +
                                  ",formapagamento=" + ColocarAspas(b.forma) +
                                  ",valorprevisto=" + NumeroSqlConta(valor) +
                                  ",operador=" + ColocarAspas(c.operador) + ",datahoraatualizado=" + agora;
            if (forma->administracao <= 0)
                atribuicoes += ",numerodocumento=" + ColocarAspas(b.referencia) +
                               ",clienteconta=" + ColocarAspas(c.contaVenda) +
                               ",datadocumento=" + DataSqlConta(c.hoje) +
                               ",valorreal=0,anexado=" + ColocarAspas(c.maquina);
            if (!AtualizarAberta(conexao, atribuicoes, porRecno))
                throw SqlError(0, "entrada fechada");
            res.recibo.push_back({e->documento, e->emissao, b.novoVencimento, valor, "NORMAL"});
            break;
        }
        case CasoBaixa::Total:
        case CasoBaixa::Parcial: {
            const bool total = res.caso == CasoBaixa::Total;
            const bool cartao = forma->administracao > 0;
            QString conta = total ? forma->clienteConta : c.contaVenda;
            if (conta.trimmed().isEmpty())
                conta = total ? c.contaVenda : forma->clienteConta;
            const double liquido =
                Truncar2(cartao ? b.valorRecebido * (1 - forma->administracao / 100.0) : b.valorRecebido);
            const int n = b.qtde;
            // The statements of a settlement in full after its locked read go in one exchange, the
            // card fees' rows (written by their own routine) aside, after the cash row.
            std::vector<Connection::InTurn> emSequencia;
            if (recebimento)
                emSequencia.push_back({std::move(*recebimento), {}, {}, true});
            if (cartao && c.cartaoPrincipal) {
                conexao.executeInTurn(emSequencia);
                emSequencia.clear();
                // The fee is what the net, cut to the cent, leaves of the amount received: the
                // net and the fee's complement add up to the cash row, never a cent short.
                const double taxa = Centavos(b.valorRecebido - liquido);
                for (int i = 1; i <= n; ++i)
                    TaxaCartaoConta(e->documento + "D", e->empresa, c, b.forma,
                                    b.dataPagamento.addDays(qint64(forma->dias) * i), conta,
                                    ParteEmCentavos(taxa, n, i), b.valorRecebido);
            }
            const QString log = QLatin1StringView("Documento ") % e->documento %
                                QLatin1StringView(" Pagamento=") % TextoDiaConta(b.dataPagamento, false) %
                                QLatin1StringView(" Valor Pago=") % Texto2Conta(b.valorRecebido) %
                                QLatin1StringView("  Cliente:") % c.fantasia;
            if (total) {
                // The history is a blob, read as its bytes: it goes back as those bytes with the day
                // after them, never through the connection's text encoding, which would write
                // each byte of an accent as a character of its own. Their hex digits go as a text,
                // so the statement's shape is the same whatever the history.
                const QString historico = SqlBytesLiteralKept(e->historico.toLatin1() + QByteArray(" [") +
                                                              hojeTexto.toLatin1() + ']');
                const double parte = ParteEmCentavos(liquido, n, 1);
                // Every open entry of the customer with that document and that amount is settled.
                // The entry itself holds that document (read under its lock), so the document
                // leads the condition: the server finds the rows through that one index instead
                // of merging two. The rest is tested as "is true" (true just where it holds, as
                // the plain condition is), which the server only filters the document's rows by:
                // it no longer weighs the key and the customer's index for them at every update.
                // An entry without a document keeps the condition as it reads.
                const QString doDocumento = EscapeSqlText(e->documento);
                QString sql;
                sql.reserve(420 + historico.size() +
                            2 * (doDocumento.size() + conta.size() + b.forma.size() + c.operador.size() +
                                 b.referencia.size() + c.maquina.size() + c.fantasia.size()));
                sql += QLatin1StringView("update recpag set valorreal=");
                AspasEm(sql, NumeroSqlConta(parte));
                sql += QLatin1StringView(",clienteconta=");
                AspasEm(sql, conta);
                sql += QLatin1StringView(",formapagamento=");
                AspasEm(sql, b.forma);
                sql += QLatin1StringView(",datapagamento=");
                DiaEm(sql, b.dataPagamento.addDays(forma->dias));
                sql += QLatin1StringView(",operador=");
                AspasEm(sql, c.operador);
                sql += QLatin1StringView(",datahoraatualizado=");
                sql += agora;
                sql += QLatin1StringView(",numerodocumento=");
                AspasEm(sql, b.referencia);
                sql += QLatin1StringView(",historico=");
                sql += historico;
                sql += QLatin1StringView(",anexado=");
                AspasEm(sql, c.maquina);
                sql += QLatin1StringView(",tipo='4' where ");
                const auto mesmaParcela = [&] {
                    sql += QLatin1StringView("valorprevisto=");
                    AspasEm(sql, NumeroSqlConta(e->valor));
                    sql += QLatin1StringView(" and cliente=");
                    AspasEm(sql, c.fantasia);
                };
                const auto documento = [&] {
                    sql += QLatin1StringView("documento='");
                    sql += doDocumento;
                    sql += u'\'';
                };
                if (e->documentoNulo) {
                    sql += u'(';
                    sql += porRecno;
                    sql += QLatin1StringView(" or (");
                    documento();
                    sql += QLatin1StringView(" and ");
                    mesmaParcela();
                    sql += QLatin1StringView("))");
                } else {
                    documento();
                    sql += QLatin1StringView(" and (");
                    sql += porRecno;
                    sql += QLatin1StringView(" or (");
                    mesmaParcela();
                    sql += QLatin1StringView(")) is true");
                }
                sql += QLatin1StringView(" and tipo in ('2','8')");
                // Refused when another workstation got there first, before the unit commits.
                // The server keeps the update and the cash row prepared: a settlement after another
                // sends their values alone.
                emSequencia.push_back({std::move(sql), "entrada fechada", {}, true});
                QString baseTexto = e->documento % QLatin1Char('D');
                if (cartao && c.valorCheio)
                    baseTexto = "CC" + baseTexto.mid(2);
                for (int i = 2; i <= n; ++i) {
                    const QDate dia = b.dataPagamento.addDays(qint64(forma->dias) * i);
                    emSequencia.push_back(
                        {"insert into recpag "
                         "(empresa,custosecundario,custoprincipal,historico,tipolancamento,tipo,"
                         "documento,datadocumento,formapagamento,cliente,conciliado,datavencimento,"
                         "valorprevisto,"
                         "datapagamento,valorreal,operador,datahoraatualizado,clienteconta,anexado) VALUES "
                         "(" +
                         ColocarAspas(e->empresa) + "," + ColocarAspas(e->custoSecundario) + "," +
                         ColocarAspas(e->custoPrincipal) + "," + historico + ",'NORMAL','4'," +
                         ColocarAspas(baseTexto.left(17) + "F" + QString::number(i).rightJustified(2, '0')) +
                         "," + DataSqlConta(c.hoje) + "," + ColocarAspas(b.forma) + "," +
                         ColocarAspas(c.fantasia) + ",'NÃO'," + DataSqlConta(dia) + "," +
                         NumeroSqlConta(ParteEmCentavos(liquido, n, i)) + "," + DataSqlConta(dia) + "," +
                         NumeroSqlConta(ParteEmCentavos(liquido, n, i)) + "," + ColocarAspas(c.operador) +
                         "," + agora + "," + ColocarAspas(conta) + "," + ColocarAspas(c.maquina) + ")"});
                }
                // The log row goes last: a month's table not made yet refuses it alone, and it waits.
                const std::optional<LinhaLogNaUnidade> linhaLog =
                    LinhaLogNaUnidadeEm(conexao, "Baixa Pagamento", log, e->lidaEm);
                if (linhaLog)
                    emSequencia.push_back({linhaLog->sql, {}, {}, true});
                // The unit commits in the same exchange: nothing below may fail.
                if (!conexao.executeInTurnAndCommit(emSequencia,
                                                    linhaLog ? Connection::LastStatement::TableMayBeMissing
                                                             : Connection::LastStatement::Required))
                    GuardarLinhaLogSemTabela(*linhaLog);
                res.recibo.push_back({e->documento, e->emissao, e->vencimento, b.valorRecebido, "NORMAL"});
            } else {
                // Today's cash row of the originating document gives back what is now received,
                // taken from the row as the server holds it: another workstation may be moving
                // the same row. Only a sale's row: an entry without a document has none, and the
                // account's own receipt rows ("( + ) " rows, their documento the time they were
                // written) are money received, never given back.
                const ResultSet caixa =
                    base.isEmpty()
                        ? ResultSet{}
                        : conexao.query(
                              "select recno from caixa where empresa=" + ColocarAspas(c.empresaLocal) +
                              " and documento like " + ColocarAspas(base + "%") + " and dataemissao=" +
                              DataSqlConta(c.hoje) + " and coalesce(formapagamento,'') not like " +
                              ColocarAspas("( + ) %") + " order by recno limit 1");
                if (!caixa.rows.empty())
                    conexao.execute("update caixa set valor=valor-" + NumeroSqlConta(b.valorRecebido) +
                                    " where recno=" + ColocarAspas(CampoConta(caixa, 0)));
                RegistrarNaBaixa(conexao, *e, "Baixa Pagamento", log);
                const QString historico = "Diferença Doc:" + e->documento + " [" + hojeTexto + "]";
                res.diferenca = Centavos(b.valorAtualizado - b.valorRecebido);
                // The remainder's document is the settlement's base text, the entry's document
                // followed by "D" (as the card fees of the payment are named), so it never takes
                // the name of the sale's other instalments ("P1" of "P1-F01").
                res.documentoDiferenca = (e->documento + "D").left(20);
                res.recibo.push_back(
                    {e->documento, e->emissao, e->vencimento, b.valorRecebido, "DISTRIBUIDO"});
                if (!AtualizarAberta(
                        conexao,
                        "valorreal=" + ColocarAspas(NumeroSqlConta(liquido)) + ",clienteconta=" +
                            ColocarAspas(conta) + ",formapagamento=" + ColocarAspas(b.forma) +
                            ",datapagamento=" + DataSqlConta(b.dataPagamento.addDays(forma->dias)) +
                            ",numerodocumento=" + ColocarAspas(b.referencia) +
                            ",operador=" + ColocarAspas(c.operador) + ",datahoraatualizado=" + agora +
                            ",anexado=" + ColocarAspas(c.maquina) + ",historico=" + ColocarAspas(historico) +
                            ",tipo='4'",
                        porRecno))
                    throw SqlError(0, "entrada fechada");
                conexao.execute(
                    "insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,"
                    "tipo,documento,datadocumento,formapagamento,cliente,conciliado,datavencimento,"
                    "valorprevisto,operador,datahoraatualizado,anexado) VALUES (" +
                    ColocarAspas(e->empresa) + "," + ColocarAspas(e->custoSecundario) + "," +
                    ColocarAspas(e->custoPrincipal) + "," + ColocarAspas(historico) + ",'NORMAL','2'," +
                    ColocarAspas(res.documentoDiferenca) + "," + DataSqlConta(c.hoje) + "," +
                    ColocarAspas(b.formaDiferenca) + "," + ColocarAspas(c.fantasia) + ",'NÃO'," +
                    DataSqlConta(b.dataDiferenca) + "," + NumeroSqlConta(res.diferenca) + "," +
                    ColocarAspas(c.operador) + "," + agora + "," + ColocarAspas(c.maquina) + ")");
            }
            break;
        }
        }
    });
    return res;
}
