#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <openssl/evp.h>

// ISSONLINE: the provider's own documents (a lote is "NFSE" with "NOTAS"/"NOTA", each note with its
// "LOTE", "SEQUENCIA", "DATAEMISSAO" and "HORAEMISSAO"; replies name notes by "COD" and problems in
// "INCONSISTENCIA" or "STATUS"). Every request is the provider's operation ("operacao.xml": the
// operation's code, the login, the MD5 of the password in 32 lower-case hex digits, the document;
// the document escaped but for the lote's). The login and the password come from the Extras keys
// Login and Senha; the login, the password and its digest are masked in every log. The sender picks
// the lote's number: a send's protocol is its request's first LOTE, and its print pointer files are
// named LOTE_SEQUENCIA. Nothing is signed; no synchronous send, no query by RPS: a note is asked
// through its lote. Line break "<br>".

namespace {

enum CodigoOperacaoIssOnLine {
    kEnviarIssOnLine = 1,
    kCancelarIssOnLine = 2,
    kLoteIssOnLine = 3,
    kSequenciaIssOnLine = 4
};

const QStringList kCredenciaisIssOnLine{"*Extras:Login", "*Extras:Senha", "*SenhaMd5"};

// RFC 1321 over the password's UTF-8 bytes, 32 lower-case hexadecimal digits.
QString Md5IssOnLine(const QString& texto)
{
    const QByteArray bytes = texto.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &tamanho, EVP_md5(), nullptr) != 1)
        Lancar<EznNFSeException>(QStringLiteral("Não foi possível calcular o resumo MD5 da senha."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toHex());
}

// The login and the password of the Extras, trimmed; either blank ends the operation with an
// example of both keys.
std::pair<QString, QString> credenciaisIssOnLine(const TznParams& p, const QString& para)
{
    const QString extras = p.GetParamValue(QStringLiteral("Extras"));
    const QString login = ObterParametroExtra(extras, QStringLiteral("Login"), false).trimmed();
    const QString senha = ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
    if (login.isEmpty() || senha.isEmpty())
        Lancar<EznNFSeCollectionException>(
            QStringLiteral("Parâmetros Extras para %1: Login=55555555555;Senha=1234").arg(para));
    return {login, senha};
}

// The provider's operation around a document. The digest is kept in the item's credential
// "SenhaMd5", so the logs mask it as they mask the password.
QString operacaoIssOnLine(TznCustomNFSe& c, TznParams& p, int codigo,
                          const std::pair<QString, QString>& credenciais, const QString& xml)
{
    const QString digest = Md5IssOnLine(credenciais.second);
    p.SetParamValue(QStringLiteral("SenhaMd5"), digest);
    return c.FormatarTemplate(QStringLiteral("operacao.xml"),
                              {QString::number(codigo), EscaparTextoXml(credenciais.first), digest, xml});
}

QString extraIssOnLine(const TznParams& p, const QString& nome)
{
    return ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), nome, false).trimmed();
}

// A request or reply as readable XML: as it is when it is, else unescaped once.
TznXPath documentoIssOnLine(const QString& texto)
{
    const QString limpo = QString(texto).remove(QStringLiteral("&#xD;"));
    if (XmlBemFormado(limpo)) {
        const QString interno = ExtrairConteudoEscapado(limpo);
        if (interno != limpo && interno.contains(QStringLiteral("NFSE")) && XmlBemFormado(interno))
            return TznXPath(interno);
        return TznXPath(limpo);
    }
    return TznXPath(DesescaparTextoXml(limpo));
}

// The provider has test servers only for some cities: the proxy road refuses a city whose
// homologation servers file names none, before anything is built.
void servidorHomologacaoIssOnLine(TznCustomNFSe& c)
{
    if (c.Ambiente != akHomologacao)
        return;
    IniFile servidores(c.ArquivoServidoresHom());
    servidores.Carregar();
    if (servidores.LerTexto(c.Cidade(), QStringLiteral("NFSe")).trimmed().isEmpty())
        Lancar<EznNFSeProxyException>(
            QStringLiteral("Não existem servidores de Homologação para esse município.\r\nPara testar a "
                           "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                           "Ambiente=1 ou NFSe.Ambiente = akProducao"));
}

QString homologacaoIssOnLine(TznCustomNFSe& c, TznItemDescrito&, const QString& texto)
{
    servidorHomologacaoIssOnLine(c);
    return texto;
}

// The lote send: the document in operation 1, unescaped; print pointer files "LOTE_SEQUENCIA" of
// each note once the provider answered, listed before anything leaves (a document without its
// LOTE or a note without its SEQUENCIA is refused unsent).
class TznEnviarLoteIssOnLine : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSIssOnLine"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const auto credenciais = credenciaisIssOnLine(Parametros(), QStringLiteral("envio"));
        QString xml = PrepararXMLEnvio(c, Parametros().ReadParamValue(QStringLiteral("XML"), false));
        xml = TznXMLItem::TratarAcentos(xml, c.RemoverAcentos);
        return Envelopar(c, operacaoIssOnLine(c, Parametros(), kEnviarIssOnLine, credenciais, xml));
    }
    void Enviar(TznCustomNFSe& c, const QString& requisicao) override
    {
        QStringList chaves;
        ListarRpsDoLote(requisicao, chaves);
        TznItemSoapDescrito::Enviar(c, requisicao);
        if (!chaves.isEmpty())
            GerarXmlImpressao(GetArquivoEnvio(), chaves);
    }
    void ListarRpsDoLote(const QString& requisicao, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc = documentoIssOnLine(requisicao);
        const auto lotes = doc.Selecionar(QStringLiteral("//*[local-name()=\"LOTE\"]"));
        const QString lote = lotes.empty() ? QString() : ValorDoNo(lotes.front()).trimmed();
        if (lotes.empty())
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o Usuario no XML de envio"));
        if (lote.isEmpty() || lote == QStringLiteral("0"))
            return;
        for (xmlNode* nota : doc.Selecionar(QStringLiteral(
                 "//*[local-name()=\"NFSE\"]//*[local-name()=\"NOTAS\"]//*[local-name()=\"NOTA\"]"))) {
            // The date and time of issue must be there too, though they do not name the file.
            for (const QString& campo :
                 {QStringLiteral("SEQUENCIA"), QStringLiteral("DATAEMISSAO"), QStringLiteral("HORAEMISSAO")})
                if (ValorDoFilhoNFSe(nota, campo).isEmpty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(campo));
            const QString sequencia = ValorDoFilhoNFSe(nota, QStringLiteral("SEQUENCIA"));
            lista << lote + QLatin1Char('_') + sequencia;
        }
    }
};

// The lote query: operation 3, or 4 with the Extras' "Sequencia"; the document escaped.
class TznConsultarLoteIssOnLine : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarLoteRpsIssOnLine"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const auto credenciais = credenciaisIssOnLine(Parametros(), QStringLiteral("consulta de lote"));
        const QString protocolo = Parametros().ReadParamValue(QStringLiteral("Protocolo"), true).trimmed();
        const QString sequencia = extraIssOnLine(Parametros(), QStringLiteral("Sequencia"));
        try {
            QStringList argumentos{EscaparTextoXml(c.InscricaoMunicipal), EscaparTextoXml(protocolo)};
            if (!sequencia.isEmpty())
                argumentos << EscaparTextoXml(sequencia);
            const QString xml =
                c.FormatarTemplate(sequencia.isEmpty() ? QStringLiteral("ConsultarLoteRPS.xml")
                                                       : QStringLiteral("ConsultarLoteRpsSequencia.xml"),
                                   argumentos);
            return Envelopar(c, operacaoIssOnLine(c, Parametros(),
                                                  sequencia.isEmpty() ? kLoteIssOnLine : kSequenciaIssOnLine,
                                                  credenciais,
                                                  TznCustomNFSe::CodificarXml(PrepararXMLEnvio(c, xml))));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

// The cancellation: the note by its sequence in the lote of the Extras, or a range with its reason;
// operation 2, the document escaped.
class TznCancelarIssOnLine : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeIssOnline"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const auto credenciais = credenciaisIssOnLine(Parametros(), QStringLiteral("cancelamento"));
        const QString numero = Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true).trimmed();
        const QString lote = extraIssOnLine(Parametros(), QStringLiteral("Lote"));
        if (lote.isEmpty())
            Lancar<EznNFSeCollectionException>(
                QStringLiteral("Parâmetros Extras para cancelamento: Lote=1234"));
        QString inscricao = extraIssOnLine(Parametros(), QStringLiteral("InscricaoMunicipal"));
        if (inscricao.isEmpty())
            inscricao = c.InscricaoMunicipal;
        const QString seqFinal = extraIssOnLine(Parametros(), QStringLiteral("SeqFinal"));
        const QString justificativa = extraIssOnLine(Parametros(), QStringLiteral("Justificativa"));
        // A range needs both its end and its reason; else the note alone, the other values as given.
        const bool faixa = !seqFinal.isEmpty() && !justificativa.isEmpty();
        const QString parteNumero =
            faixa ? QStringLiteral("<SEQINICIAL>%1</SEQINICIAL>").arg(EscaparTextoXml(numero))
                  : QStringLiteral("<SEQUENCIA>%1</SEQUENCIA>").arg(EscaparTextoXml(numero));
        const QString parteFinal =
            faixa ? QStringLiteral("<SEQFINAL>%1</SEQFINAL>").arg(EscaparTextoXml(seqFinal))
                  : EscaparTextoXml(seqFinal);
        const QString parteJustificativa =
            faixa ? QStringLiteral("<JUSTIFICATIVA>%1</JUSTIFICATIVA>").arg(EscaparTextoXml(justificativa))
                  : EscaparTextoXml(justificativa);
        try {
            const QString xml = c.FormatarTemplate(QStringLiteral("PedidoCancelamento.xml"),
                                                   {EscaparTextoXml(inscricao), EscaparTextoXml(lote),
                                                    parteNumero, parteFinal, parteJustificativa});
            return Envelopar(
                c, PrepararXMLEnvio(c, operacaoIssOnLine(c, Parametros(), kCancelarIssOnLine, credenciais,
                                                         TznCustomNFSe::CodificarXml(xml))));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
    QString ObterIdentificadorEnvio(const QString&) override
    {
        return Parametros().GetParamValue(QStringLiteral("NumeroNFSe")).trimmed();
    }
};

// The proxy road's send: the city's test servers checked before anything else, the document
// checked as the component does, its line breaks as the provider writes them once escaped as the
// city escapes; the protocol is the document's own first LOTE.
QString documentoDoEnvioIssOnLine(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    return c.ValidarEnvio(xml);
}

// The provider's line breaks, in the document as it goes (escaped, when the city escapes).
QString quebrasDoEnvioIssOnLine(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return QString(xml).replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("&amp;lt;br /&amp;gt;"));
}

QString loteDoEnvioIssOnLine(const QString& documento, TznCollectionItem&)
{
    try {
        TznXPath doc = documentoIssOnLine(documento);
        const auto nos =
            doc.Selecionar(QStringLiteral("//*[local-name()=\"NFSE\"]//*[local-name()=\"NOTAS\"]//"
                                          "*[local-name()=\"NOTA\"][1]/*[local-name()=\"LOTE\"]"));
        return nos.empty() ? QString() : ValorDoNo(nos.front());
    } catch (const std::exception&) {
        return {};
    }
}

// The note asked through its lote (the Extras' "Lote", else the newest print pointer file's): the
// note whose COD is the number asked, compared in code, else the provider's first inconsistency.
class TznConsultarNotaIssOnLine : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSeIssOnline"); }
    void Execute(TznCustomNFSe& c) override
    {
        servidorHomologacaoIssOnLine(c);
        const QString numero = Parametros().GetParamValue(QStringLiteral("NumeroNota")).trimmed();
        QString lote = extraIssOnLine(Parametros(), QStringLiteral("Lote"));
        if (lote.isEmpty())
            lote = loteMaisRecente();
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("ConsultarLoteRPS"));
        alvo.Parametros().SetParamValue(QStringLiteral("Protocolo"), lote);
        alvo.Parametros().SetParamValue(QStringLiteral("Extras"),
                                        Parametros().GetParamValue(QStringLiteral("Extras")));
        c.ExecutarComando(QStringLiteral("ConsultarLoteRPS"));
        QString achado;
        try {
            QString texto = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(alvo.Response()));
            // A lone "&" of the provider made an entity; one already whole stays as it is.
            texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
            texto.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
            texto.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
            TznXPath doc(texto);
            for (xmlNode* cod :
                 doc.Selecionar(QStringLiteral("//*[local-name()=\"NOTA\"]//*[local-name()=\"COD\"]")))
                if (achado.isEmpty() && ValorDoNo(cod) == numero && cod->parent)
                    achado = XmlDoElemento(cod->parent);
            if (achado.isEmpty()) {
                const auto inconsistencias =
                    doc.Selecionar(QStringLiteral("//*[local-name()=\"INCONSISTENCIA\"]"));
                if (!inconsistencias.empty())
                    achado = XmlDoElemento(inconsistencias.front());
            }
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
        QString r =
            QStringLiteral("&lt;NFSE&gt;") + EscaparTextoXml(achado) + QStringLiteral("&lt;/NFSE&gt;");
        r.replace(QStringLiteral("&amp;amp;lt;BR /&amp;amp;gt;"), QStringLiteral("\r\n"));
        r.replace(QStringLiteral("&amp;lt;BR /&amp;gt;"), QStringLiteral("\r\n"));
        r.replace(QStringLiteral("&amp;amp;amp;"), QStringLiteral("&amp;amp;"));
        c.GravarLog(r, QStringLiteral("consultar_nfse_resposta"), numero);
        SetResponse(r);
    }

private:
    // The lote of the newest file of the print folder: its name before the first "_" or blank.
    static QString loteMaisRecente()
    {
        const QString pasta = TznCustomNFSe::DiretorioXmlImpressao();
        if (pasta.isEmpty())
            return {};
        QFileInfo maisRecente;
        for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files, QDir::NoSort))
            if (!maisRecente.exists() ||
                f.lastModified().toSecsSinceEpoch() > maisRecente.lastModified().toSecsSinceEpoch())
                maisRecente = f;
        if (!maisRecente.exists())
            return {};
        return maisRecente.fileName().section(QRegularExpression(QStringLiteral("[_\\s]")), 0, 0);
    }
};

// The document through the collection's correction, accents as the component says; nothing signed.
QString corrigidoSemAssinarIssOnLine(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    return TznXMLItem::TratarAcentos(c.CorrigirXml(xml), c.RemoverAcentos);
}

TznDescricaoOperacao assinarIssOnLine(const char* apelido)
{
    auto assinar = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    assinar.extrairRetorno = &corrigidoSemAssinarIssOnLine;
    return assinar;
}

// The TX2 completed for the provider's notes: each RPS record gets the lote's number ("LoteRps"),
// its date of issue goes as dd/mm/yyyy and its time apart ("HoraEmissao").
QString tx2IssOnLine(TznCustomNFSe&, TznItemDescrito&, const QString& tx2)
{
    const QStringList linhas = TextoDoTx2(tx2).split(QLatin1Char('\n'));
    QString lote;
    for (const QString& linha : linhas)
        if (lote.isEmpty() && linha.startsWith(QStringLiteral("NumeroLote="), Qt::CaseInsensitive))
            lote = linha.section(QLatin1Char('='), 1).trimmed();
    static const QRegularExpression dataHora(
        QStringLiteral("^DataEmissao=(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}:\\d{2}(?::\\d{2})?))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = dataHora.match(linha);
        if (m.hasMatch()) {
            r << QStringLiteral("DataEmissao=%1/%2/%3").arg(m.captured(3), m.captured(2), m.captured(1));
            r << QStringLiteral("HoraEmissao=") + m.captured(4);
            continue;
        }
        r << linha;
        if (linha.trimmed().compare(QStringLiteral("INCLUIRRPS"), Qt::CaseInsensitive) == 0)
            r << QStringLiteral("LoteRps=") + lote;
    }
    return r.join(QLatin1Char('\n'));
}

// "&amp;lt;BR /&amp;gt;" in a lote reply is the provider's line break.
QString quebrasDoLoteIssOnLine(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return QString(resposta).replace(QStringLiteral("&amp;lt;BR /&amp;gt;"), QStringLiteral("\r\n"));
}

} // namespace

TznDescricaoLayout LayoutIssOnLine()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSONLINE");
    l.base = QStringLiteral("ABRASF");
    // The provider's operations only: no situation query, no NFS-e query or query by RPS of the
    // ABRASF road (a note is asked through its lote), no common field.
    l.apelidos = QStringList{"GerarXMLPorTX2",
                             "AssinarXML",
                             "EnviarLoteRPS",
                             "ConsultarLoteRPS",
                             "CancelarNFSe",
                             "CorrigirXml",
                             "RetornaStringQuebraDeLinha",
                             "RetornaChave",
                             "EnviarSincrono_ViaProxy",
                             "ExtractEscapedContent",
                             "GerarXMLPorTX2_ViaProxy",
                             "AssinarXML_ViaProxy",
                             "Enviar_ViaProxy",
                             "ConsultarLote_ViaProxy",
                             "CancelarNota_ViaProxy",
                             "GerarRegisterXml",
                             "ConsultarNota_ViaProxy",
                             "ConsultarNFSePorRPS_ViaProxy"};
    auto& ops = l.operacoes;

    ops.push_back(assinarIssOnLine("AssinarXML"));

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    envio.parametros = QStringList{"XML", "Extras"} + kCredenciaisIssOnLine;
    envio.tipoServico = 0;
    envio.nomeServico = "RecepcionarLoteRps";
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"LOTE\"]";
    envio.fabrica = [envio] { return std::make_unique<TznEnviarLoteIssOnLine>(envio); };
    ops.push_back(envio);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Proprio);
    lote.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisIssOnLine;
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"LOTE\"]";
    lote.fabrica = [lote] { return std::make_unique<TznConsultarLoteIssOnLine>(lote); };
    ops.push_back(lote);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"Extras", "NumeroNFSe"} + kCredenciaisIssOnLine;
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarIssOnLine>(cancelar); };
    ops.push_back(cancelar);

    // The TX2 onto the provider's notes (Esquemas/ISSONLINE), delimited at each "NOTA".
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = "//*[local-name()=\"NOTA\"]";
    tx2.prepararTx2 = &tx2IssOnLine;
    ops.push_back(tx2);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("<br>")));
    ops.push_back(OperacaoSincronoRecusado());
    ops.push_back(assinarIssOnLine("AssinarXML_ViaProxy"));

    auto enviar = OperacaoEnvioProxyProprio(&loteDoEnvioIssOnLine, &documentoDoEnvioIssOnLine,
                                            &homologacaoIssOnLine, &quebrasDoEnvioIssOnLine);
    enviar.parametros = enviar.parametros.value() + kCredenciaisIssOnLine;
    ops.push_back(enviar);

    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::ProxyConsultarLote);
    consultaLote.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisIssOnLine;
    consultaLote.alvo = "ConsultarLoteRPS";
    consultaLote.prepararEnvio = &homologacaoIssOnLine;
    consultaLote.tratarRetorno = &quebrasDoLoteIssOnLine;
    consultaLote.xpathNumeroNfse = "//*[local-name()=\"NOTA\"]//*[local-name()=\"COD\"]";
    consultaLote.xpathErro =
        "//*[local-name()=\"NFSE\"]//*[local-name()=\"INCONSISTENCIA\" or local-name()=\"STATUS\"]";
    ops.push_back(consultaLote);

    auto cancelarNota = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisIssOnLine;
    cancelarNota.alvo = "CancelarNFSe";
    cancelarNota.prepararEnvio = &homologacaoIssOnLine;
    const QString notaCancelada = "//*[local-name()=\"NFSE\"]//*[local-name()=\"NOTA\"]";
    cancelarNota.xpathSucesso = notaCancelada + "[normalize-space(.)=\"Nota Cancelada Com Sucesso\"]";
    cancelarNota.xpathFalha = notaCancelada;
    cancelarNota.xpathMensagemFalha = notaCancelada;
    ops.push_back(cancelarNota);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Proprio);
    nota.parametros = QStringList{"NumeroNota", "Extras", "Lote"} + kCredenciaisIssOnLine;
    nota.fabrica = [nota] { return std::make_unique<TznConsultarNotaIssOnLine>(nota); };
    ops.push_back(nota);

    // The print register: a note's RPS by its lote and sequence, through the pointer file the send
    // left; a note without its lote, sequence, date or time has none.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznRegistroPorPonteiro r;
        r.xpathRps = QStringLiteral("//*[local-name()=\"NOTA\"]");
        r.xpathNotas = QStringLiteral("//*[local-name()=\"NOTA\"][*[local-name()=\"COD\"]]");
        r.chave = [](TznCustomNFSe&, xmlNode* nota) {
            QStringList valores;
            for (const char* campo : {"LOTE", "SEQUENCIA", "DATA", "HORA"})
                valores << ValorDoFilhoNFSe(nota, QLatin1String(campo));
            return valores.contains(QString()) ? QStringList{} : valores.mid(0, 2);
        };
        r.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
            for (xmlNode* nota : log.Selecionar(QStringLiteral("//*[local-name()=\"NOTA\"]")))
                if (ValorDoFilhoNFSe(nota, QStringLiteral("LOTE")) == chave.at(0) &&
                    ValorDoFilhoNFSe(nota, QStringLiteral("SEQUENCIA")) == chave.at(1))
                    return nota;
            return nullptr;
        };
        return CriarRegistroPorPonteiro(std::move(r));
    };
    ops.push_back(registro);

    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    // The printout reads the provider's own "NOTA" (a reply's with its COD, a lote's); the provider
    // knows the company by its login.
    l.impressao = TznImpressaoLayout{QStringLiteral("NOTA"),
                                     QStringLiteral("NOTA"),
                                     {{"NumeroNfse", XPathCampoImpressao({"COD"})},
                                      {"DataEmissao", XPathCampoImpressao({"DATAEMISSAO", "DATA"})},
                                      {"NumeroRps", XPathCampoImpressao({"SEQUENCIA"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"CPFCNPJTOMADOR"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"NOMETOMADOR"})},
                                      {"Discriminacao", XPathCampoImpressao({"DESCRICAO"})},
                                      {"ItemListaServico", XPathCampoImpressao({"CODIGOSERVICO"})},
                                      {"ValorServicos", XPathCampoImpressao({"VALOR"})},
                                      {"Aliquota", XPathCampoImpressao({"ALIQUOTA"})}}};
    return l;
}
