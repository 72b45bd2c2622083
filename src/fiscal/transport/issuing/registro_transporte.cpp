/*
 * Stores, numbers, filters, deletes and exports the rows of two kinds of transport document. One
 * engine builds its SQL from a description holding table names, column names and states, so what
 * differs between the documents is mostly data and not branches. Free functions turn typed text
 * into SQL values or into a refusal message; the engine itself splices the `campos` strings it
 * receives into its statements unchanged. Before a send, and again when a queried situation is
 * stored, the row is locked inside a transaction and judged as it stands then, because several
 * workstations share the register.
 */
#include "fiscal/transport/issuing/registro_transporte.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace transporte {

// A closing is stored here as "Encerramento", so its upper-case form has to stay in
// `estadosEmitidos`, or PrepararEnvio would let a closed document be sent again. The tables in
// `tabelasDetalhe` are cleared by `tipo` and `id_tabela`, the one in `tabelasDoId` by `id_cte`
// alone. A detail table missing from both lists keeps its rows after Excluir.
const DocumentoTransporte CTe{
    .tabela = QStringLiteral("danfecte"),
    .colunaId = QStringLiteral("id_cte"),
    .contador = QStringLiteral("idcte"),
    .tipo = QStringLiteral("CTe"),
    .colunaChave = QStringLiteral("CHV_CTe"),
    .numeracao = QStringLiteral("CTE"),
    .nome = QStringLiteral("CT-e"),
    .sufixoXml = QStringLiteral("-cte.xml"),
    .estadoEncerrado = QStringLiteral("Encerramento"),
    .estadosEmitidos = {QStringLiteral("AUTORIZADO"), QStringLiteral("CANCELADO"),
                        QStringLiteral("ENCERRAMENTO"), QStringLiteral("ENCERRADO")},
    .notasPorLocal = false,
    .tabelasDetalhe = {QStringLiteral("condutores"), QStringLiteral("relacaoreboque"),
                       QStringLiteral("valepedagio"), QStringLiteral("autorizadownload"),
                       QStringLiteral("codpass"), QStringLiteral("obscontribuinte"),
                       QStringLiteral("obsfisco"), QStringLiteral("ordemcoleta"),
                       QStringLiteral("detalhecarga"), QStringLiteral("seguro")},
    .tabelasDoId = {QStringLiteral("impostocte")},
};

// `localcargadescarga` is a detail table like the others, but it is also the path from a manifest
// to its notes (`notasPorLocal`). Excluir therefore needs its rows until the notes are gone.
const DocumentoTransporte MDFe{
    .tabela = QStringLiteral("danfemdfe"),
    .colunaId = QStringLiteral("id_mdfe"),
    .contador = QStringLiteral("idmdfe"),
    .tipo = QStringLiteral("MDFe"),
    .colunaChave = QStringLiteral("chv_mdfe"),
    .numeracao = QStringLiteral("MDFE"),
    .nome = QStringLiteral("manifesto"),
    .sufixoXml = QStringLiteral("-mdfe.xml"),
    .estadoEncerrado = QStringLiteral("Encerrado"),
    .estadosEmitidos = {QStringLiteral("AUTORIZADO"), QStringLiteral("ENCERRADO"),
                        QStringLiteral("CANCELADO")},
    .notasPorLocal = true,
    .tabelasDetalhe = {QStringLiteral("localcargadescarga"), QStringLiteral("ufpercurso"),
                       QStringLiteral("condutores"), QStringLiteral("relacaoreboque"),
                       QStringLiteral("valepedagio"), QStringLiteral("autorizadownload")},
    .tabelasDoId = {},
};

} // namespace transporte

namespace {

// A typed number (dots grouping the thousands, a comma before the decimals) in exact decimals,
// rounded at `casas` places (0 to 6), halves up. A form the exact reading does not take (an
// exponent) comes through its double; a text that is no number gives nothing.
std::optional<Dinheiro> NumeroExatoTransporte(const QString& texto, int casas)
{
    // Past twelve whole digits no column holds the value: it stands as the largest there is, so
    // the size check refuses it.
    constexpr qint64 maior = 999999999999999999;
    // With the dots gone "1.234,5" reads as 1234,5. A dot is never taken as the decimal mark, so
    // "1.5" reads as 15.
    const QString t = RemoverTexto(TirarEspacos(texto), QStringLiteral("."));
    // Leading zeros stay outside the second group, so its length counts significant digits only:
    // "000123" captures "123", and "0,5" captures an empty whole part that is put back as "0"
    // below.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)0*([0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    // The sign is kept apart because the digits are read unsigned: in "-0,5" the whole part is 0
    // and could not carry the minus.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    Dinheiro valor;
    // The pattern also matches an empty text, a lone sign or a lone comma; asking for one digit
    // sends those to the reading below instead of taking them as zero.
    if (m.hasMatch() && t.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        // The places past the millionth only decide its rounding.
        const QString fracao = (m.captured(3) + QStringLiteral("0000000")).left(7);
        const QString inteiro = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
        // Works in ten-millionths, then divides by 10 to round at the millionth: "2,5" gives 2 *
        // 10000000 + 5000000 = 25000000, then 2500000 millionths. Eleven whole digits times ten
        // million stay under 10^18 and fit a qint64; twelve could overflow, so from twelve digits
        // on the largest value is used.
        const qint64 u = inteiro.size() > 11
                             ? maior
                             : DividirMeioAcima(inteiro.toLongLong() * 10000000 + fracao.toLongLong(), 10);
        valor = Dinheiro::deMilionesimos(negativo ? -u : u);
    } else {
        double d = 0;
        if (!LerValor(t, d))
            return std::nullopt;
        // A double of 1e12 or more would need 10^18 millionths or beyond, so it is clamped to the
        // same largest value, keeping its sign, before any conversion to integer.
        valor =
            std::abs(d) >= 1e12 ? Dinheiro::deMilionesimos(d < 0 ? -maior : maior) : Dinheiro::deDouble(d);
    }
    // Millionths in one unit of the last place kept: 2 places give 10000, 6 places give 1. With
    // `casas` above 6 the loop does not run and the value stays at millionths.
    qint64 fator = 1;
    for (int i = casas; i < 6; ++i)
        fator *= 10;
    // Dividing with rounding and multiplying back leaves zeros past the last place kept.
    // "1005,125" at 2 places: 1005125000 / 10000 is 100512.5, rounded to 100513, giving
    // 1005130000, or 1005.13.
    return Dinheiro::deMilionesimos(DividirMeioAcima(valor.milionesimos(), fator) * fator);
}

// The value with `casas` places and a point, as the server reads it.
QString TextoSqlExato(Dinheiro valor, int casas)
{
    // The absolute value is formatted and the minus put back at the end: dividing -500000 by the
    // scale gives 0, which would lose the sign of -0.5.
    const qint64 m = valor.milionesimos();
    const qint64 a = m < 0 ? -m : m;
    QString r = QString::number(a / Dinheiro::kEscala);
    // The remainder is padded to six digits before the cut: for 1.01 it is 10000, written "010000"
    // and cut to "01"; unpadded it would read "10". The cut does not round, so the value must
    // arrive already rounded at `casas`.
    if (casas > 0)
        r += QLatin1Char('.') +
             QStringLiteral("%1").arg(a % Dinheiro::kEscala, 6, 10, QLatin1Char('0')).left(casas);
    return m < 0 ? QLatin1Char('-') + r : r;
}

} // namespace

// A blank text becomes null, not zero, and "12,5" at 4 places becomes a quoted 12.5000. A text
// that is no number raises nothing here and is written as a default Dinheiro; it is
// RecusaNumeroTransporte that tells the user, so it has to be asked before the value is stored.
QString NumeroSqlTransporte(const QString& texto, int casas)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("null");
    return ColocarAspas(TextoSqlExato(NumeroExatoTransporte(t, casas).value_or(Dinheiro()), casas));
}

// Reads the text through the same routine and the same `casas` as NumeroSqlTransporte, so the
// figure judged is the figure written. A blank text is accepted, since it is stored as null.
QString RecusaNumeroTransporte(const QString& texto, const QString& rotulo, int inteiros, int casas)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Dinheiro> valor = NumeroExatoTransporte(t, casas);
    if (!valor)
        return QStringLiteral("o valor [") + t + QStringLiteral("] de ") + rotulo +
               QStringLiteral(" não é um número, verifique!");
    // The first value too large for the column, in millionths: 3 whole digits give 1000000000,
    // that is 1000. `inteiros` may go up to 12; one more would overflow the qint64.
    qint64 limite = Dinheiro::kEscala;
    for (int i = 0; i < inteiros; ++i)
        limite *= 10;
    const qint64 m = valor->milionesimos();
    // The size is tested after rounding and without the sign. In a column of 3 whole digits and 2
    // places, "999,99" passes, while "999,995" rounds to 1000.00 and is refused.
    if (inteiros > 0 && (m < 0 ? -m : m) >= limite)
        return QStringLiteral("o valor [") + t + QStringLiteral("] de ") + rotulo +
               QStringLiteral(" passa do maior que o registro guarda (") +
               QString(inteiros, QLatin1Char('9')) + QStringLiteral("), verifique!");
    return {};
}

// The text goes in as UTF-8 bytes, so whoever reads the column back has to decode it as UTF-8.
QString BlobSqlTransporte(const QString& texto)
{
    return SqlBytesLiteral(texto.toUtf8());
}

// These words are stored in the `ambiente` column by GravarSituacao as well as shown, so changing
// them also changes what new rows hold.
QString AmbienteTextoTransporte(bool producao)
{
    return producao ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

QString GravarCopiaXmlTransporte(const std::function<bool()>& gravar)
{
    // Both ways a writer can fail end in a text for the user: an exception gives its own message,
    // a plain false the general one below.
    try {
        if (gravar())
            return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).trimmed();
    }
    return QStringLiteral("não foi possível gravar o arquivo XML");
}

qint64 RegistroTransporte::ProximoId()
{
    return ProximoIdDocumento(rede_, documento_.contador, documento_.tabela, documento_.colunaId);
}

// A missing row comes back as an empty LinhaSql and not as an error; Excluir relies on this
// through isEmpty().
LinhaSql RegistroTransporte::Linha(const QString& recno)
{
    const auto l = LinhasSql(rede_, QStringLiteral("select * from ") + documento_.tabela +
                                        QStringLiteral(" where recno=") + ColocarAspas(recno));
    return l.empty() ? LinhaSql() : l.front();
}

LinhaSql RegistroTransporte::LinhaPorId(const QString& id)
{
    const auto l =
        LinhasSql(rede_, QStringLiteral("select * from ") + documento_.tabela + QStringLiteral(" where ") +
                             documento_.colunaId + QLatin1Char('=') + ColocarAspas(id));
    return l.empty() ? LinhaSql() : l.front();
}

QString RegistroTransporte::Gravar(const QString& recno, const QString& campos, const QString& camposNovos)
{
    // An existing row keeps its id and number: only `campos` is written, and `camposNovos` is
    // ignored.
    if (!recno.isEmpty()) {
        Atualizar(recno, campos);
        return recno;
    }
    QString novo;
    // The id is drawn and used in the same unit of work. `campos` closes the statement after a
    // comma, so it must hold at least one assignment, while `camposNovos` may be empty.
    RunInTransaction(rede_, [&] {
        const qint64 id = ProximoId();
        rede_.execute(QStringLiteral("insert into ") + documento_.tabela + QStringLiteral(" set ") +
                      documento_.colunaId + QLatin1Char('=') + ColocarAspas(QString::number(id)) +
                      QLatin1Char(',') +
                      (camposNovos.isEmpty() ? QString() : camposNovos + QLatin1Char(',')) + campos);
        // The key the insert generated is the `recno`, which the other methods take; it is not the
        // document id drawn above.
        novo = QString::number(rede_.lastInsertId());
    });
    return novo;
}

// `campos` goes into the statement as it is, so its values must already be quoted. No error is
// raised here when no row has that recno.
void RegistroTransporte::Atualizar(const QString& recno, const QString& campos)
{
    rede_.execute(QStringLiteral("update ") + documento_.tabela + QStringLiteral(" set ") + campos +
                  QStringLiteral(" where recno=") + ColocarAspas(recno));
}

void RegistroTransporte::Excluir(const QString& recno)
{
    const DocumentoTransporte& d = documento_;
    RunInTransaction(rede_, [&] {
        const LinhaSql r = Linha(recno);
        // A row already gone ends the work before any delete: without it there is no document id
        // to find the details by.
        if (r.isEmpty())
            return;
        // Details hang on the document's own id, not on the `recno` the caller gave, so the id is
        // taken from the row first.
        const QString id = ColocarAspas(r.value(d.colunaId));
        const QString tipo = ColocarAspas(d.tipo);
        // The notes hang on the document, or (a manifest's) on its loading and unloading places.
        const QString donos = d.notasPorLocal ? QStringLiteral(" in (select recno from localcargadescarga "
                                                               "where tipo=") +
                                                    tipo + QStringLiteral(" and id_tabela=") + id + ')'
                                              : QStringLiteral("=") + id;
        // The subqueries nest in the order the rows hang: notes of the document, transport units
        // ('T') on those notes, cargo units ('C') on those transport units. Each is limited by
        // `tipo`, because the two documents share these tables and their ids may coincide.
        const QString referencias = QStringLiteral("(select id_referencia from notareferencia where tipo=") +
                                    tipo + QStringLiteral(" and id_tabela") + donos + ')';
        // Left open after "destino=" so that each use adds 'T' or 'C' and its own condition.
        const QString unidades =
            QStringLiteral("select id_undtransporte from unidadetransportecarga where tipo=") + tipo +
            QStringLiteral(" and destino=");
        const QString transporte =
            '(' + unidades + QStringLiteral("'T' and id_referencia in ") + referencias + ')';
        const QString carga = '(' + unidades + QStringLiteral("'C' and id_referencia in ") + transporte + ')';
        const QString lacres =
            QStringLiteral("delete from lacres where tipo=") + tipo + QStringLiteral(" and destinolacre=");
        // Leaves first: each statement still finds the rows its keys hang on.
        const QStringList sqls{
            lacres + QStringLiteral("'Carga' and id_undtransporte in ") + carga,
            lacres + QStringLiteral("'Transporte' and id_undtransporte in ") + transporte,
            lacres + QStringLiteral("'Cabeçalho' and id_undtransporte=") + id,
            // A derived table: the server reads no table it is deleting from.
            QStringLiteral("delete from unidadetransportecarga where tipo=") + tipo +
                QStringLiteral(" and destino='C' and id_referencia in (select id_undtransporte from (") +
                unidades + QStringLiteral("'T' and id_referencia in ") + referencias + QStringLiteral(") t)"),
            QStringLiteral("delete from unidadetransportecarga where tipo=") + tipo +
                QStringLiteral(" and destino='T' and id_referencia in ") + referencias,
            QStringLiteral("delete from notareferencia where tipo=") + tipo +
                QStringLiteral(" and id_tabela") + donos,
        };
        // Seals go first, then cargo units, transport units and notes. Were the notes deleted
        // earlier, the subqueries would come back empty and the units and seals would stay behind.
        for (const QString& s : sqls)
            rede_.execute(s);
        for (const QString& t : d.tabelasDoId)
            rede_.execute(QStringLiteral("delete from ") + t + QStringLiteral(" where ") + d.colunaId +
                          QLatin1Char('=') + id);
        // For a manifest this loop also clears `localcargadescarga`, which is why it runs after
        // the statements above: they find the notes through it.
        for (const QString& t : d.tabelasDetalhe)
            rede_.execute(QStringLiteral("delete from ") + t + QStringLiteral(" where tipo=") + tipo +
                          QStringLiteral(" and id_tabela=") + id);
        rede_.execute(QStringLiteral("delete from ") + d.tabela + QStringLiteral(" where recno=") +
                      ColocarAspas(recno));
    });
}

QString RegistroTransporte::ClausulaFiltro(const DocumentoTransporte& d, const FiltroTransporte& f,
                                           QString& erro)
{
    erro.clear();
    // Only the two characters of the day decide whether a date counts as filled; the rest goes to
    // DataHoraSql as typed.
    const bool temInicio = TextoParaInteiro(f.inicio.left(2).trimmed()) > 0;
    const bool temFim = TextoParaInteiro(f.fim.left(2).trimmed()) > 0;
    // A period needs both ends. The refusal returns an empty clause, which is also what an empty
    // filter gives, so the caller has to look at `erro` before running the query.
    if (temInicio != temFim) {
        erro = NomeUsuario +
               QStringLiteral(", quando escolher o período defina o início e fim para prosseguir ou "
                              "deixe os dois campos de data em branco!");
        return {};
    }
    QStringList c;
    if (!f.status.isEmpty()) {
        // The lists offer "Encerrado"; a CT-e's situation query writes "Encerramento": both are found.
        const QString estado = f.status.compare(QLatin1String("Encerrado"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Encerra")
                                   : f.status;
        c << QStringLiteral("autorizacao like ") + ColocarAspas(estado + '%');
    }
    if (!f.empresa.isEmpty())
        c << QStringLiteral("empresa=") + ColocarAspas(f.empresa);
    // The number is found anywhere in `nf`, so 12 also finds 312 and 1205; the key below is
    // matched from its beginning only.
    if (!f.numero.isEmpty())
        c << QStringLiteral("nf like ") + ColocarAspas('%' + f.numero + '%');
    if (!f.chave.isEmpty())
        c << d.colunaChave + QStringLiteral(" like ") + ColocarAspas(f.chave + '%');
    const QString condicoes = c.join(QStringLiteral(" and "));
    // Both ends are known to be filled or blank together here, so testing one is enough. The
    // bounds are inclusive, and the other conditions follow with "and".
    if (temInicio)
        return QStringLiteral(" where emissao>=") + DataHoraSql(f.inicio) + QStringLiteral(" and emissao<=") +
               DataHoraSql(f.fim) + (condicoes.isEmpty() ? QString() : QStringLiteral(" and ") + condicoes);
    return condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + condicoes;
}

bool RegistroTransporte::PrepararEnvio(const QString& recno, LinhaSql& r, QString& estado, QString& recusa)
{
    // The row is read with its lock, in one unit with the number and the date written into it: a
    // second workstation sending the same document meanwhile waits and finds the number given
    // here, instead of writing a number of its own over it.
    return RunInTransaction(rede_, [&] {
        recusa.clear();
        const auto travada = LinhasSql(rede_, QStringLiteral("select * from ") + documento_.tabela +
                                                  QStringLiteral(" where recno=") + ColocarAspas(recno) +
                                                  QStringLiteral(" for update"));
        r = travada.empty() ? LinhaSql() : travada.front();
        // False with an empty `recusa` means the row no longer exists; false with a text means it
        // was already issued.
        if (r.isEmpty())
            return false;
        estado = r.value(QStringLiteral("autorizacao")).trimmed();
        // Compared in upper case because states are stored in mixed case, such as "Autorizado".
        // `estado` itself keeps the stored spelling for the message and the caller.
        if (documento_.estadosEmitidos.contains(estado.toUpper())) {
            recusa = NomeUsuario + QStringLiteral(", o ") + documento_.nome + QLatin1Char(' ') +
                     r.value(QStringLiteral("nf")) + QStringLiteral(" já está ") + estado +
                     QStringLiteral(", somente um ") + documento_.nome +
                     QStringLiteral(" novo ou pendente pode ser enviado!");
            return false;
        }
        // A number is drawn only when the row has none, so a pending document sent again keeps the
        // one it received before.
        if (r.value(QStringLiteral("nf")).trimmed().isEmpty()) {
            QString numero;
            ProximoNumeroDocumento(r.value(QStringLiteral("empresa")), documento_.numeracao,
                                   documento_.tabela, QString(), numero);
            // Raising stops the send here, before a document without a number can go out.
            if (numero.isEmpty())
                throw std::runtime_error(
                    (QStringLiteral("Não foi possível obter o número do ") + documento_.nome).toStdString());
            Atualizar(recno, QStringLiteral("nf=") + ColocarAspas(numero));
        }
        if (r.value(QStringLiteral("emissao")).trimmed().isEmpty())
            Atualizar(recno, QStringLiteral("emissao=") + DataHoraSql(DataHoraServidor(&rede_)));
        // The row in `r` was read before the updates; the second read brings the number and date
        // just written to the caller.
        r = Linha(recno);
        return true;
    });
}

// The check for an empty state is part of the update itself, leaving no gap between looking and
// writing. Null and an empty text both count as no state.
void RegistroTransporte::MarcarPendente(const QString& recno)
{
    rede_.execute(QStringLiteral("update ") + documento_.tabela +
                  QStringLiteral(" set autorizacao='Pendente' where recno=") + ColocarAspas(recno) +
                  QStringLiteral(" and coalesce(autorizacao,'')=''"));
}

QString RegistroTransporte::GravarSituacao(const LinhaSql& lida, const SituacaoTransporte& s,
                                           bool& reconhecida, const QString& campos)
{
    QString estado;
    // Any other code leaves `estado` empty: nothing is written and `reconhecida` is false, but the
    // text of the answer is still returned to be shown.
    if (s.cStat == 100)
        estado = QStringLiteral("Autorizado");
    else if (s.cStat == 101 || s.cStat == 135)
        estado = QStringLiteral("Cancelado");
    else if (s.cStat == 132)
        estado = documento_.estadoEncerrado;
    reconhecida = !estado.isEmpty();
    QString aviso;
    if (reconhecida) {
        // The answer is written only over the row as it was read: a cancellation or a closing
        // another workstation recorded while the authority was being asked is newer than it.
        const QString recno = lida.value(QStringLiteral("recno"));
        // The description may spell the column in capitals ("CHV_CTe"), while row values are
        // looked up in lower case. `lida` must therefore carry `recno`, `autorizacao` and this
        // lower-case column.
        const QString chave = documento_.colunaChave.toLower();
        RunInTransaction(rede_, [&] {
            // Both results are set again at the start, so nothing from before the transaction body
            // can remain in them.
            aviso.clear();
            reconhecida = true;
            const auto travada =
                LinhasSql(rede_, QStringLiteral("select autorizacao,") + chave + QStringLiteral(" from ") +
                                     documento_.tabela + QStringLiteral(" where recno=") +
                                     ColocarAspas(recno) + QStringLiteral(" for update"));
            if (travada.empty()) {
                reconhecida = false;
                aviso =
                    NomeUsuario + QStringLiteral(", o ") + documento_.nome +
                    QStringLiteral(" foi excluído em outra estação durante a consulta, nada foi gravado!");
                return;
            }
            const LinhaSql& atual = travada.front();
            const QString estadoAtual = atual.value(QStringLiteral("autorizacao"));
            // The texts are compared exactly. If the row was read with no state and now says
            // "Cancelado", a late "Autorizado" is dropped instead of replacing it; a changed key
            // stops the write in the same way.
            if (estadoAtual != lida.value(QStringLiteral("autorizacao")) ||
                atual.value(chave) != lida.value(chave)) {
                reconhecida = false;
                aviso = NomeUsuario + QStringLiteral(", o ") + documento_.nome +
                        QStringLiteral(" foi alterado em outra estação durante a consulta e está ") +
                        (estadoAtual.trimmed().isEmpty() ? QStringLiteral("sem situação") : estadoAtual) +
                        QStringLiteral(", a situação não foi gravada!");
                return;
            }
            // State, environment and the caller's extra fields go in one update while the row is
            // locked, so no other station sees one without the others.
            Atualizar(recno, QStringLiteral("autorizacao=") + ColocarAspas(estado) +
                                 QStringLiteral(",ambiente=") +
                                 ColocarAspas(AmbienteTextoTransporte(s.producao)) +
                                 (campos.isEmpty() ? QString() : QLatin1Char(',') + campos));
        });
    }
    // The answer is described whether or not it was stored; when the write was refused, the reason
    // follows after a blank line.
    return QStringLiteral("Ambiente: ") + AmbienteTextoTransporte(s.producao) +
           QStringLiteral("\nVersão aplicativo: ") + s.verAplic + QStringLiteral("\nStatus Código: ") +
           QString::number(s.cStat) + QStringLiteral("\nMotivo: ") + s.xMotivo + QStringLiteral("\nUF: ") +
           QString::number(s.cUF) + QStringLiteral("\nData hora recebimento: ") +
           s.recebimento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("\nProtocolo: ") +
           s.protocolo + QStringLiteral("\nDados msn: ") + s.dadosMsg +
           (aviso.isEmpty() ? QString() : QStringLiteral("\n\n") + aviso);
}

QString RegistroTransporte::Exportar(const QString& sqlRegistro, const QString& pasta,
                                     const GravadorXml& gravar)
{
    const auto carimbo = [this] {
        return QStringLiteral("Xml_") + Relogio().toString(QStringLiteral("dd-MM-yyyy_hhmmss"));
    };
    // Only the path is worked out here. The folder is created in the loop, once there is an XML to
    // write, so a query without any leaves no empty folder.
    const QString sub = QDir(pasta).filePath(carimbo());
    QStringList arquivos;
    // The floating notice tells what is under way and goes away whatever befalls the export.
    const AlertaAberto aviso(QStringLiteral("Extraindo arquivos aguarde..."));
    for (const LinhaSql& r : LinhasSql(rede_, sqlRegistro)) {
        QString xml = r.value(QStringLiteral("xmlautorizado"));
        if (xml.trimmed().isEmpty())
            xml = r.value(QStringLiteral("xmlcancelado"));
        // A row with neither an authorised nor a cancelled XML is passed over and does not stop
        // the export.
        if (xml.trimmed().isEmpty())
            continue;
        // Named by the key: its digits and the letters of an alphanumeric CNPJ, nothing else.
        const QString nome = SomenteLetrasNumeros(r.value(documento_.colunaChave.toLower()))
                                 .remove(QLatin1Char(' '))
                                 .toUpper() +
                             documento_.sufixoXml;
        QDir().mkpath(sub);
        // Only files the writer confirms are listed for packing, so one it refuses is left out of
        // the zip and the others go on.
        if (gravar(xml, nome, sub))
            arquivos << QDir(sub).filePath(nome);
    }
    const QString nomeZip = carimbo() + QStringLiteral(".zip");
    MostrarAlerta(QStringLiteral("Comprimindo arquivos[") + nomeZip + QStringLiteral("], aguarde..."), 0);
    const QString zip = QDir(pasta).filePath(nomeZip);
    // Packing waits until the rows have been written; the files stay in the folder beside the zip.
    for (const QString& a : arquivos)
        ZipAddFile(zip, a);
    return zip;
}

// The minimum is inclusive: 14 characters are reported as not enough and 15 as reached. The count
// is used as given, so trimming blanks is up to the caller.
QString RegistroTransporte::TextoCancelamentoContador(int caracteres)
{
    return QStringLiteral("Caracteres digitados: ") + QString::number(caracteres) +
           (caracteres >= 15 ? QStringLiteral(", mínimo obrigatório já foi atingindo")
                             : QStringLiteral(", Não atingiu o mínimo obrigatório de 15"));
}
