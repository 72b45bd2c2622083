/*
 * Keeps the NF-e rows of `danfe` in step with the note held by the issue's component. The normal
 * path writes a pending row before the send, then finds that row by the note's key and updates it
 * with the outcome. The other routines rebuild a row from a backup, recover a missing key from the
 * stored XML, or record the answer to a later query. Writers work in a unit of work on the
 * caller's connection or the network one, and those that add or restate a movement's row take the
 * company lock first.
 */
#include "fiscal/nfe/issuing/danfe_nfe.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "platform/sql/transaction.h"

#include <QDateTime>

namespace {

const QString TipoNFe = QStringLiteral("NFE");

// A null pointer means the shared network connection. The send relies on this: it calls the
// pending write inside its own unit of work on that same connection, so the number drawn and the
// row stand or fall together.
Connection& ConexaoDanfe(Connection* conexao)
{
    return conexao ? *conexao : QvDbGlobal().Rede;
}

QString Agora()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
}

// Pads with zeros to at least eight digits: 123 gives "00000123", while a longer number is kept
// whole.
QString OitoDigitos(qint64 numero)
{
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}

// A NULL column reads as an empty string, so callers cannot tell the two apart. The row must
// exist, which is why they test for an empty result first.
QString Celula(const ResultSet& r, size_t linha, size_t coluna)
{
    return r.rows[linha][coluna].value_or(QString());
}

} // namespace

// Returns the state that blocked the write, or empty on success. The send throws on a non-empty
// answer, so ignoring it would let a second note go out for the same movement.
QString GravarDanfePendenteNFe(EmissaoNFe& emissao, Connection* conexao)
{
    const DocumentoNFCe& doc = emissao.Documento;
    TZEDiNFe& componente = emissao.Componente();
    const QString chave = ChaveDaPrimeiraNota(componente);
    const QString xml = XmlDaPrimeiraNota(componente);
    const QString nf = OitoDigitos(emissao.NumeroNota());
    // This one condition serves the state check, the "not exists" of the insert and the update, so
    // all three look at the same rows. A blank company drops out of the filter instead of being
    // matched as blank.
    QString onde = " where numero=" + ColocarAspas(doc.Numero);
    if (!doc.Empresa.isEmpty())
        onde += " and empresa=" + ColocarAspas(doc.Empresa);
    onde += " and tiponfcnfe='NFE'";
    Connection& c = ConexaoDanfe(conexao);
    return RunInTransaction(c, [&]() -> QString {
        TravarEmpresaDanfe(c, doc.Empresa);
        // Must come after the lock: a state read earlier could be changed by another workstation
        // before the write below.
        if (const QString emitida = EstadoEmitidoDanfe(c, onde, emissao.TextoAmbiente()); !emitida.isEmpty())
            return emitida;
        // The signed XML goes as bytes of a bound parameter: one copy, nothing escaped, nothing read
        // as text by the server (the column is a blob). The row is inserted only where the movement
        // has no NF-e row yet (the company lock above keeps another workstation from adding one
        // meanwhile); nothing inserted means the first one is rewritten.
        QStringList colunas{"empresa", "cliente",  "notafiscal",  "xmlx",
                            "numero",  "ambiente", "autorizacao", "maquina"};
        const SqlParameter bytesXml = SqlParameter::bytes(xml.toUtf8());
        // Values follow the order of `colunas` one for one; a column added to one list needs its
        // value at the same place in the other.
        std::vector<SqlParameter> valores{doc.Empresa,   doc.Cliente,  nf,
                                          bytesXml,      doc.Numero,   emissao.TextoAmbiente(),
                                          DanfePendente, CodigoMaquina};
        // Without a key the column is left out altogether, so rewriting a row does not blank a key
        // it already has.
        if (!chave.isEmpty()) {
            colunas << "danfe";
            valores.push_back(chave);
        }
        // The date goes first because the insert's first marker is `datahora`. The update takes
        // `valores` without it, so a rewritten row keeps its date here.
        std::vector<SqlParameter> inseridos{Agora()};
        inseridos.insert(inseridos.end(), valores.begin(), valores.end());
        const QString marcas = QStringList(colunas.size(), QStringLiteral("?")).join(',');
        const quint64 inseridas =
            c.execute("insert into danfe (datahora,tiponfcnfe," + colunas.join(',') + ") select ?,'NFE'," +
                          marcas + " from dual where not exists (select 1 from danfe" + onde + ")",
                      inseridos);
        // The joins turn the names "empresa", "cliente" into "empresa=?,cliente=?". The lowest
        // recno is picked, so only one row changes even when the movement has several.
        if (inseridas == 0)
            c.execute("update danfe set tiponfcnfe='NFE'," + colunas.join("=?,") + "=? " + onde +
                          " order by recno limit 1",
                      valores);
        return QString();
    });
}

QString AtualizarDanfeAutorizadoNFe(EmissaoNFe& emissao, Connection* conexao)
{
    TZEDiNFe& componente = emissao.Componente();
    if (componente.NotasFiscais.Count() == 0)
        return {};
    const NotaFiscal& nota = componente.NotasFiscais[0];
    // Only normal emission needs a confirmation: a contingency note goes on to be recorded without
    // one.
    if (!nota.Confirmada() && emissao.Forma() == teNormal)
        return {};
    const DocumentoNFCe& doc = emissao.Documento;
    const QString digitos = ChaveDoId(QString::fromStdString(nota.NFe.infNFe.Id)).left(50).trimmed();
    // A note without its key has no row to find: "like '%'" would take another note's row.
    if (digitos.isEmpty())
        return {};
    const QString chave = digitos + "-nfe";
    const QString estado = EstadoAposEnvio(nota, emissao.Forma());
    const QString xml = XmlDaPrimeiraNota(componente);
    const QString nf = OitoDigitos(nota.NFe.Ide.nNF);
    Connection& c = ConexaoDanfe(conexao);
    RunInTransaction(c, [&] {
        TravarEmpresaDanfe(c, doc.Empresa);
        // The prefix search finds the key whether or not the row carries the "-nfe" suffix. It
        // goes by key and company, not by movement number, so a row without this key is not
        // matched and a new one is inserted.
        const ResultSet achado = c.query(
            "select recno from danfe where danfe like " + ColocarAspas(digitos + "%") +
            " and empresa=" + ColocarAspas(doc.Empresa) + " and tiponfcnfe='NFE' order by recno limit 1");
        if (!achado.rows.empty())
            c.execute("update danfe set xmlx=?,autorizacao=?,ambiente=? where recno=?",
                      {xml, estado, emissao.TextoAmbiente(), Celula(achado, 0, 0)});
        else
            c.execute("insert into danfe (empresa,cliente,notafiscal,danfe,tiponfcnfe,xmlx,numero,ambiente,"
                      "autorizacao,maquina,datahora) values (?,?,?,?,?,?,?,?,?,?,?)",
                      {doc.Empresa, doc.Cliente, nf, chave, TipoNFe, xml, doc.Numero, emissao.TextoAmbiente(),
                       estado, CodigoMaquina, Agora()});
    });
    return estado;
}

void RestaurarDanfeNFeDoBackup(const QString& arquivo, const QString& empresa, const QString& cliente,
                               const QString& numeroNota, const QString& numero, const QString& maquina,
                               Connection* conexao)
{
    // The shared routine takes the machine, the movement number and the note number in another
    // order than this one. All are strings, so a swap would compile unnoticed.
    RestaurarDanfeDoBackup(TipoNFe, arquivo, empresa, cliente, maquina, numero, numeroNota, conexao);
}

QString BuscarDanfeMovimentoNFe(const QString& empresa, const QString& numero, Connection* conexao)
{
    return ChaveDanfeDocumento(TipoNFe, empresa, numero, conexao);
}

QString SituacaoRespostaNFe(const QString& resposta, bool interativo)
{
    // The NFC-e's reader: the reply's status codes first, then its texts. A reply that tells no
    // outcome is logged whole; its reason, when it has one, is told in red.
    const QString situacao = SituacaoAutorizacaoNFCe(resposta, false);
    if (situacao != "0")
        return situacao;
    // This happens whether or not a user is present; `interativo` governs only the message. A
    // reply without a reason is therefore logged but shows nothing.
    GravarLog(TipoNFe, resposta);
    const QString motivo = ExtrairEntreTags(resposta, "<xMotivo>", "</xMotivo>").trimmed();
    if (interativo && !motivo.isEmpty())
        MostrarMensagem(NomeUsuario + ", " + motivo, "Atenção", "OK", {.cor = Vermelho});
    return situacao;
}

bool CarregarNotaDanfeNFe(EmissaoNFe& emissao, const QString& xml)
{
    TZEDiNFe& componente = emissao.Componente();
    // Cleared before the text is checked, so a blank XML leaves an empty list and not the
    // previously loaded note, which could be printed by mistake.
    componente.NotasFiscais.Clear();
    if (xml.trimmed().isEmpty())
        return false;
    return componente.NotasFiscais.LoadFromString(xml);
}

QString ChaveDoXmlNFe(const QString& xml)
{
    const qsizetype abre = xml.indexOf(QLatin1String("<chNFe>"));
    if (abre >= 0) {
        // Seven is the length of "<chNFe>". A missing closing tag or a blank key falls through to
        // the Id below.
        const qsizetype inicio = abre + 7;
        const qsizetype fecha = xml.indexOf(QLatin1String("</chNFe>"), inicio);
        if (fecha > inicio) {
            const QString chave = xml.mid(inicio, fecha - inicio).trimmed();
            if (!chave.isEmpty())
                return chave;
        }
    }
    // The lower-cased copy serves only to find the attribute in any letter case; the key itself is
    // cut from the original text. With Id="NFe3512..." the seven characters of `id="nfe` are
    // skipped and the result starts at "3512".
    const QString minusculas = xml.toLower();
    const qsizetype id = minusculas.indexOf(QLatin1String("id=\"nfe"));
    if (id < 0)
        return {};
    const qsizetype inicio = id + 7;
    const qsizetype fecha = xml.indexOf(QLatin1Char('"'), inicio);
    return fecha > inicio ? xml.mid(inicio, fecha - inicio).trimmed() : QString();
}

QString CompletarChaveDanfeNFe(const QString& recno, Connection* conexao)
{
    Connection& c = ConexaoDanfe(conexao);
    return RunInTransaction(c, [&]() -> QString {
        // "for update" holds the row between this read and the write below, so a key stored
        // meanwhile by another session is not overwritten. A key already there is returned as it
        // stands, which makes repeated calls harmless.
        const ResultSet r =
            c.query("select danfe,xmlx from danfe where recno=" + ColocarAspas(recno) + " for update");
        if (r.rows.empty())
            return {};
        const QString atual = Celula(r, 0, 0).trimmed();
        if (!atual.isEmpty())
            return atual;
        // The key is digits only: whatever else the text holds never reaches the row.
        const QString chave = SomenteNumeros(ChaveDoXmlNFe(Celula(r, 0, 1)));
        if (chave.isEmpty())
            return {};
        c.execute("update danfe set danfe=? where recno=?", {chave + "-nfe", recno});
        return chave + "-nfe";
    });
}

void RegistrarConsultaNFe(EmissaoNFe& emissao, const QString& recno, const QString& situacao,
                          Connection* conexao)
{
    // Without an outcome neither the row nor the movement is touched, so the state stored before
    // the query survives.
    if (situacao.isEmpty() || situacao == QLatin1String("0"))
        return;
    const DocumentoNFCe& doc = emissao.Documento;
    const QString xml = XmlDaPrimeiraNota(emissao.Componente());
    Connection& c = ConexaoDanfe(conexao);
    RunInTransaction(c, [&] {
        TravarEmpresaDanfe(c, doc.Empresa);
        // Dated by the program's clock, the database server's: the movement's emission dates the
        // note issued for it next.
        if (doc.Recno > 0 && (doc.Tabela == QLatin1String("venda") || doc.Tabela == QLatin1String("os")))
            c.execute("update " + doc.Tabela +
                          " set emissao=?,tiponota='E' where recno=? and (emissao is null or emissao='')",
                      {MomentoEmissaoNFCe(c).toString("yyyy-MM-dd hh:mm:ss"), QString::number(doc.Recno)});
        // With no note in the component only the state is written; sending the empty text would
        // erase the XML stored on the row.
        if (xml.isEmpty())
            c.execute("update danfe set autorizacao=? where recno=?", {situacao, recno});
        else
            c.execute("update danfe set xmlx=?,autorizacao=? where recno=?", {xml, situacao, recno});
    });
}
