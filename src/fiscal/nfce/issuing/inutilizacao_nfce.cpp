#include "fiscal/nfce/issuing/inutilizacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/connection.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

ResultadoInutilizacaoNFCe RecusaInutilizacao(const QString& texto, const QString& campo, bool calado)
{
    if (!calado)
        MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
    ResultadoInutilizacaoNFCe r;
    r.Campo = campo;
    r.Erro = NomeUsuario + texto;
    return r;
}

QString OitoDigitosInutilizacao(int numero)
{
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}

// The first number of the range that a row of the company already holds in this model and series
// (a row without key counts: its note may be any; a voided range by the model and series of its
// request's Id); empty when the range is free. The numbers are
// compared as numbers: older rows keep the note number unpadded ("12"), and past 99999999 the
// eight-digit text is longer. A voided range counts whole, as its row's `cliente` reads it
// ("Inutilizada 10 a 20"), not only by its first number.
QString NumeroJaUsado(const QString& tipo, const QString& empresa, int modelo, int serie, int inicio, int fim,
                      QString& estado)
{
    const QString faixa = QString::number(inicio) + " and " + QString::number(fim);
    const ResultSet r = QvDbGlobal().Rede.query(
        "select notafiscal,danfe,autorizacao,cliente from danfe where tiponfcnfe=" + ColocarAspas(tipo) +
        " and empresa=" + ColocarAspas(empresa) + " and (cast(notafiscal as unsigned) between " + faixa +
        " or autorizacao=" + ColocarAspas(DanfeInutilizada) + ") order by cast(notafiscal as unsigned)");
    static const QRegularExpression faixaInutilizada(
        QStringLiteral("^\\s*Inutilizada\\s+(\\d+)\\s+a\\s+(\\d+)"));
    for (const auto& l : r.rows) {
        const qint64 numero = SomenteNumeros(l[0].value_or(QString())).toLongLong();
        const QString chave = SomenteNumeros(l[1].value_or(QString()));
        const QString estadoLinha = l[2].value_or(QString());
        qint64 primeiro = numero, ultimo = numero;
        if (estadoLinha == DanfeInutilizada)
            if (const auto m = faixaInutilizada.match(l[3].value_or(QString())); m.hasMatch()) {
                primeiro = m.captured(1).toLongLong();
                ultimo = m.captured(2).toLongLong();
            }
        if (ultimo < inicio || primeiro > fim)
            continue;
        // A voided range's row keeps its request's Id ("ID", state, year, issuer, model, series and
        // the two numbers): the same numbers of another model or series are no conflict. A row whose
        // key or Id cannot be read counts whatever its series.
        const QString id = l[1].value_or(QString()).trimmed();
        const bool mesmaSerie = estadoLinha == DanfeInutilizada
                                    ? !(id.startsWith(QLatin1String("ID")) && id.size() == 43) ||
                                          (id.mid(20, 2).toInt() == modelo && id.mid(22, 3).toInt() == serie)
                                    : chave.size() < 44 || (chave.mid(20, 2).toInt() == modelo &&
                                                            chave.mid(22, 3).toInt() == serie);
        if (mesmaSerie) {
            estado = estadoLinha;
            return QString::number(std::max<qint64>(primeiro, inicio));
        }
    }
    return {};
}

} // namespace

QString ContadorMotivoInutilizacao(const QString& motivo)
{
    const qsizetype n = motivo.size();
    return "Caracteres digitados: " + QString::number(n) +
           (n > 14 ? QStringLiteral(", mínimo obrigatório já foi atingindo")
                   : QStringLiteral(", Não atingiu o mínimo obrigatório de 15"));
}

ResultadoInutilizacaoNFCe InutilizarNumeracaoNFCe(const PedidoInutilizacaoNFCe& p)
{
    const int ano = p.Ano.trimmed().toInt();
    const int inicio = p.Inicio.trimmed().toInt();
    const int fim = p.Fim.trimmed().toInt();
    const int modelo = p.Modelo.trimmed().toInt();
    const int serie = p.Serie.trimmed().toInt();
    if (ano <= 0)
        return RecusaInutilizacao(", o ano está com valor incorreto, Verifique !!!", "EdInutilizaAno",
                                  p.Calado);
    if (ano > 99)
        return RecusaInutilizacao(", o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!",
                                  "EdInutilizaAno", p.Calado);
    if (inicio <= 0)
        return RecusaInutilizacao(", o número inicial está com valor incorreto, Verifique !!!",
                                  "EdInutilizaInicio", p.Calado);
    if (fim <= 0)
        return RecusaInutilizacao(", o número final está com valor incorreto, Verifique !!!",
                                  "EdInutilizaFim", p.Calado);
    if (fim < inicio)
        return RecusaInutilizacao(", o número final não pode ser menor que o incial, Verifique !!!",
                                  "EdInutilizaFim", p.Calado);
    if (p.Motivo.trimmed().isEmpty())
        return RecusaInutilizacao(", o motivo não pode ficar em branco, Verifique !!!", "MeInutilizaMotivo",
                                  p.Calado);
    // A number a note was issued under (or voided before) is never voided: SEFAZ would refuse the
    // issued one's range only later, and a voided one's answer would hide the first voiding.
    QString estado;
    const QString usado = NumeroJaUsado(p.Tipo, p.Empresa, modelo, serie, inicio, fim, estado);
    if (!usado.isEmpty())
        return RecusaInutilizacao(", o número " + usado + " já foi usado (" + estado + "), Verifique !!!",
                                  "EdInutilizaInicio", p.Calado);

    ResultadoInutilizacaoNFCe r;
    TZEDiNFe& componente = p.Componente ? *p.Componente : ComponenteNFCe();
    componente.Configuracoes().Geral().setModeloDF(p.Tipo == QLatin1String("NFE") ? nfe::moNFe : nfe::moNFCe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
    TNFeInutilizacao& inu = componente.WebServices().Inutilizacao;
    // The range is the company's whose rows were checked above: its own CNPJ, never the one of
    // the note prepared last in this run (another company's, or none yet when the form opened on
    // its list).
    const QString cnpj =
        !p.CnpjEmitente.isEmpty()
            ? p.CnpjEmitente
            : PrimeiroCampoSql("select cnpj from empresa where descricao=" + ColocarAspas(p.Empresa),
                               &QvDbGlobal().Rede);
    try {
        componente.WebServices().Inutiliza(cnpj, p.Motivo, ano, modelo, serie, inicio, fim);
    } catch (const std::exception& e) {
        r.Erro = TextoErroNFCe(e);
        if (!p.Calado)
            MostrarMensagem(r.Erro, "Atenção", "OK", {.cor = Vermelho});
        r.Resposta = XmlIndentadoNFCe(inu.RespostaXml);
        return r;
    }
    r.Resposta = XmlIndentadoNFCe(inu.RespostaXml);
    r.Inutilizada = inu.cStat == 102;
    if (r.Inutilizada) {
        const ContextoNFCe& ctx = ContextoNFCeGlobal();
        QvDbGlobal().Rede.execute(
            "insert into danfe "
            "(empresa,cliente,notafiscal,tiponfcnfe,danfe,xmlx,numero,ambiente,autorizacao,maquina,"
            "datahora) values (" +
            ListaAspas({p.Empresa, "Inutilizada " + QString::number(inicio) + " a " + QString::number(fim),
                        OitoDigitosInutilizacao(inicio), p.Tipo, inu.ID, inu.XMLProcInutNFe, QString(),
                        p.Ambiente.isEmpty() ? ctx.TextoAmbiente() : p.Ambiente, DanfeInutilizada,
                        CodigoMaquina}) +
            "," + AgoraSqlNFCe() + ")");
    }
    return r;
}
