#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/municipios.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QDir>
#include <QFile>

// El: a provider of the 2.x family that speaks a dialect of its own: its requests are the
// company's CNPJ with a protocol, an RPS number or an NFS-e number, named in lower camel case
// ("numeroProtocolo", "identificacaoRps", "numeroNfse"); its lote travels in a wrapper with the
// CNPJ and the password of the Extras list (masked in every log); it has no test servers. The
// lote's situation query is offered; an RPS is known by the CNPJ and its number alone, in the
// print pointer files and the print register, whose invoices are "notasFiscais" or
// "nfeRpsNotaFiscal". The synchronous send is refused.

namespace {

// The document kind El asks beside every CPF or CNPJ: "1" a CPF, "2" a CNPJ, "3" none.
QString indicacaoCpfCnpjEl(const QString& documento)
{
    const QString d = RemoverMascaraDocumento(documento).trimmed();
    return d.size() == 11 ? QStringLiteral("1") : d.size() == 14 ? QStringLiteral("2") : QStringLiteral("3");
}

// The city's name as the municipality list writes it, by its IBGE code (the key, without the
// state the list adds to some).
QString nomeDoMunicipioEl(const QString& codigo, const QString& uf)
{
    if (codigo.trimmed().isEmpty())
        return {};
    for (const QString& entrada : ListaMunicipiosPadrao()) {
        const qsizetype igual = entrada.indexOf(QLatin1Char('='));
        if (igual <= 0 || entrada.mid(igual + 1).trimmed() != codigo.trimmed())
            continue;
        QString nome = entrada.left(igual);
        if (uf.size() == 2 && nome.size() > 2 && nome.endsWith(uf.toUpper()))
            nome.chop(2);
        return nome;
    }
    return {};
}

// One record of a TX2 (the lines between its opening and closing command), read and completed in
// place.
class TznRegistroTx2El
{
public:
    TznRegistroTx2El(QStringList& linhas, qsizetype inicio, qsizetype& fim)
        : linhas_(linhas), inicio_(inicio), fim_(fim)
    {}
    QString valor(const QString& campo) const
    {
        const qsizetype i = linha(campo);
        return i < 0 ? QString() : linhas_.at(i).mid(linhas_.at(i).indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    // The value given when the TX2 has none for the field.
    void completar(const QString& campo, const QString& v)
    {
        if (!valor(campo).isEmpty() || v.isEmpty())
            return;
        const qsizetype i = linha(campo);
        if (i >= 0) {
            linhas_[i] = campo + QLatin1Char('=') + v;
        } else {
            linhas_.insert(fim_, campo + QLatin1Char('=') + v);
            ++fim_;
        }
    }

private:
    qsizetype linha(const QString& campo) const
    {
        for (qsizetype i = inicio_ + 1; i < fim_; ++i) {
            const QString& l = linhas_.at(i);
            const qsizetype igual = l.indexOf(QLatin1Char('='));
            if (igual > 0 && l.left(igual).trimmed().compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    QStringList& linhas_;
    qsizetype inicio_;
    qsizetype& fim_;
};

// El lists the services of an RPS (one to fifty), each a record of its own inside the RPS's: the
// screen's one service, written among the RPS's values, goes into one such record at the end of
// the RPS's (a TX2 that already has service records is left as it is).
void separarServicoEl(QStringList& linhas, qsizetype inicio, qsizetype& fim)
{
    static const QStringList campos{
        "CodigoCnae",         "CodigoItemListaServico", "CodigoTributacaoMunicipio",
        "QuantidadeServicos", "UnidadeServicos",        "DiscriminacaoServico",
        "AliquotaISS",        "ValorServicoItem",       "ValorIssqnItem"};
    for (qsizetype i = inicio + 1; i < fim; ++i)
        if (linhas.at(i).trimmed().compare(QLatin1String("INCLUIRSERVICO"), Qt::CaseInsensitive) == 0)
            return;
    QStringList servico{QStringLiteral("INCLUIRSERVICO")};
    for (qsizetype i = inicio + 1; i < fim;) {
        const QString nome = linhas.at(i).section(QLatin1Char('='), 0, 0).trimmed();
        if (linhas.at(i).contains(QLatin1Char('=')) && campos.contains(nome, Qt::CaseInsensitive)) {
            servico << linhas.takeAt(i);
            --fim;
        } else {
            ++i;
        }
    }
    servico << QStringLiteral("SALVARSERVICO");
    for (const QString& l : servico)
        linhas.insert(fim++, l);
}

// The screen's TX2 completed with what El's schema requires and the screen does not write: the
// lote's and each RPS's identifier, the document kinds, the place of the service ("1" in the
// company's city, "2" elsewhere), the provider's name on each RPS, a quantity of one "UN", the
// municipal service code (the list item when none), the service's value and tax repeated on the
// item, and the taker's city name. Both e-mails are required by the provider: a TX2 without one
// is refused with the field to fill.
QString completarTx2El(TznCustomNFSe& c, const QString& tx2)
{
    QStringList linhas = tx2.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    QString cnpjLote, razaoLote, cidadeLote;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString comando = linhas.at(i).trimmed().toUpper();
        if (comando != QLatin1String("INCLUIR") && comando != QLatin1String("INCLUIRRPS"))
            continue;
        const QString fecho =
            comando == QLatin1String("INCLUIR") ? QStringLiteral("SALVAR") : QStringLiteral("SALVARRPS");
        qsizetype fim = i + 1;
        while (fim < linhas.size() && linhas.at(fim).trimmed().toUpper() != fecho)
            ++fim;
        TznRegistroTx2El r(linhas, i, fim);
        if (comando == QLatin1String("INCLUIR")) {
            cnpjLote = r.valor(QStringLiteral("CpfCnpjRemetente"));
            razaoLote = r.valor(QStringLiteral("RazaoSocialRemetente"));
            cidadeLote = r.valor(QStringLiteral("CodigoCidadeRemetente"));
            r.completar(QStringLiteral("IdLote"),
                        QStringLiteral("LOTE") +
                            r.valor(QStringLiteral("NumeroLote")).rightJustified(13, QLatin1Char('0')));
            r.completar(QStringLiteral("IndicacaoCpfCnpjRemetente"), indicacaoCpfCnpjEl(cnpjLote));
        } else {
            const QString numero = r.valor(QStringLiteral("NumeroRps"));
            r.completar(QStringLiteral("IdRps"),
                        QStringLiteral("RPS") + numero.rightJustified(13, QLatin1Char('0')));
            r.completar(QStringLiteral("CpfCnpjPrestador"), cnpjLote);
            r.completar(QStringLiteral("IndicacaoCpfCnpjPrestador"),
                        indicacaoCpfCnpjEl(r.valor(QStringLiteral("CpfCnpjPrestador"))));
            r.completar(QStringLiteral("RazaoSocialPrestador"), razaoLote);
            r.completar(QStringLiteral("IndicacaoCpfCnpjTomador"),
                        indicacaoCpfCnpjEl(r.valor(QStringLiteral("CpfCnpjTomador"))));
            const QString prestacao = r.valor(QStringLiteral("CodigoCidadePrestacao"));
            const QString cidade = cidadeLote.isEmpty() ? c.CodigoIBGEDaCidade() : cidadeLote;
            r.completar(QStringLiteral("LocalPrestacao"), prestacao.isEmpty() || prestacao == cidade
                                                              ? QStringLiteral("1")
                                                              : QStringLiteral("2"));
            r.completar(QStringLiteral("QuantidadeServicos"), QStringLiteral("1"));
            r.completar(QStringLiteral("UnidadeServicos"), QStringLiteral("UN"));
            r.completar(QStringLiteral("CodigoTributacaoMunicipio"),
                        r.valor(QStringLiteral("CodigoItemListaServico")));
            r.completar(QStringLiteral("ValorServicoItem"), r.valor(QStringLiteral("ValorServicos")));
            r.completar(QStringLiteral("ValorIssqnItem"), r.valor(QStringLiteral("ValorIss")));
            r.completar(QStringLiteral("DescricaoCidadeTomador"),
                        nomeDoMunicipioEl(r.valor(QStringLiteral("CodigoCidadeTomador")),
                                          r.valor(QStringLiteral("UfTomador"))));
            for (const auto& [campo, quem] :
                 {std::pair{"EmailPrestador", "do prestador"}, std::pair{"EmailTomador", "do tomador"}})
                if (r.valor(QLatin1String(campo)).isEmpty())
                    Lancar<EznNFSeException>(
                        QStringLiteral("O RPS %1 não tem o e-mail %2 (%3), que o padrão El exige")
                            .arg(numero, QLatin1String(quem), QLatin1String(campo)));
            separarServicoEl(linhas, i, fim);
        }
        i = fim;
    }
    return linhas.join(QLatin1Char('\n'));
}

// The conversion's values made fit for the schema (decimal commas, masked documents, the date and
// time of issue); El's lote carries its identifier as an element, never as an attribute.
QString ajustarXmlEl(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    const QString ajustado = AjustarXmlDoTx2Abrasf(c, xml, false);
    if (!XmlBemFormado(ajustado))
        return ajustado;
    TznXPath doc(ajustado);
    if (xmlNode* raiz = doc.Raiz())
        for (xmlAttr* a = raiz->properties; a;) {
            xmlAttr* proximo = a->next;
            xmlRemoveProp(a);
            a = proximo;
        }
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"CpfCnpj\"]")))
        xmlNodeSetContent(n, BAD_CAST RemoverMascaraDocumento(ValorDoNo(n)).toUtf8().constData());
    return doc.GetXML();
}

TznDescricaoOperacao conversaoEl(const char* apelido, const TznTipoItem tipo)
{
    auto tx2 = OperacaoAbrasf(QLatin1String(apelido), tipo);
    tx2.secaoMapping = "ENVIAR";
    tx2.prepararTx2 = [](TznCustomNFSe& c, TznItemDescrito&, const QString& t) {
        return completarTx2El(c, t);
    };
    tx2.prepararEnvio = &ajustarXmlEl;
    return tx2;
}

const QString kNotasEl =
    QStringLiteral("//*[local-name()=\"notasFiscais\" or local-name()=\"nfeRpsNotaFiscal\"]");

// The lote as the send carried it, parsed: itself, or its escaped content.
bool carregarLoteEl(TznXPath& doc, const QString& xml)
{
    for (const QString& candidato : {xml, DesescaparTextoXml(RemoverCDATA(xml))}) {
        if (!XmlBemFormado(candidato))
            continue;
        doc.LoadXML(candidato);
        if (!doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]")).empty())
            return true;
    }
    return false;
}

xmlNode* filhoEl(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return f;
    return nullptr;
}

// The RPS of the lote whose number is `numero`, compared in code; the first in document order.
xmlNode* rpsDoNumeroEl(TznXPath& doc, const QString& numero)
{
    for (xmlNode* rps :
         doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]")))
        if (xmlNode* n = filhoEl(filhoEl(rps, "IdentificacaoRps"), "Numero");
            n && ValorDoNo(n).trimmed() == numero)
            return rps;
    return nullptr;
}

// The lote send: its identifier read from the escaped lote; its RPS named "CNPJ_Numero".
class TznEnviarLoteEl : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteEl"); }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        const qsizetype inicio = requisicao.indexOf(QStringLiteral("NumeroLote"));
        const qsizetype fim = requisicao.indexOf(QStringLiteral("&lt;/NumeroLote"));
        if (inicio < 0 || fim < inicio + 14)
            return {};
        return requisicao.mid(inicio + 14, fim - inicio - 14);
    }
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc;
        if (!carregarLoteEl(doc, xml))
            return;
        const auto documento = doc.Selecionar(
            QStringLiteral("//*[local-name()=\"LoteRps\"]/*[local-name()=\"IdentificacaoPrestador\"]/"
                           "*[local-name()=\"CpfCnpj\"]"));
        if (documento.empty())
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o CNPJ do Prestador no XML de envio"));
        for (xmlNode* rps :
             doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]"))) {
            xmlNode* numero = filhoEl(filhoEl(rps, "IdentificacaoRps"), "Numero");
            if (!numero)
                Lancar<EznNFSeException>(QStringLiteral(
                    "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"Numero\""));
            lista << ValorDoNo(documento.front()).trimmed() + QLatin1Char('_') + ValorDoNo(numero).trimmed();
        }
    }
};

// The print register: each invoice with the RPS of its "rpsNumero", looked up by that number in
// the send log (the one given, or the one its pointer file names).
class TznRegistroEl : public TznCollectionItem
{
public:
    QString NomeClasse() const override { return QStringLiteral("TznRegistroEl"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        const int modo = c.ConfiguracoesImpressao.ModoImpressao;
        if (modo != 2 && modo != 3)
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Modo não suportado para essa rotina"));
        if (modo == 2) {
            // The RPS printout: one record per RPS of the lote, as the lote carries it.
            TznXPath lote;
            const auto rps = carregarLoteEl(lote, xml)
                                 ? lote.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]"))
                                 : std::vector<xmlNode*>{};
            if (rps.empty())
                Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar RPS na lista"));
            QString r = QStringLiteral("<Impressao>");
            for (xmlNode* n : rps)
                r += QStringLiteral("<Registro>") + RemoverNamespacesXml(XmlDoElemento(n)) +
                     QStringLiteral("</Registro>");
            SetResponse(r + QStringLiteral("</Impressao>"));
            return;
        }
        TznXPath doc;
        std::vector<xmlNode*> notas;
        for (const QString& candidato : {xml, ExtrairConteudoEscapado(xml)}) {
            if (!XmlBemFormado(candidato))
                continue;
            doc.LoadXML(candidato);
            notas = doc.Selecionar(kNotasEl);
            if (!notas.empty())
                break;
        }
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFSe na consulta"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* nota : notas) {
            xmlNode* numero = filhoEl(nota, "rpsNumero");
            r += QStringLiteral("<Registro><Rps>") +
                 rpsEl(c, numero ? ValorDoNo(numero).trimmed() : QString()) + QStringLiteral("</Rps><Nfse>") +
                 RemoverNamespacesXml(XmlDoElemento(nota)) + QStringLiteral("</Nfse></Registro>");
        }
        r += QStringLiteral("</Impressao>");
        // The provider's RPS and invoice elements are not wrapped twice.
        for (const auto& [de, para] :
             {std::pair{"<Rps><Rps>", "<Rps>"}, std::pair{"</Rps></Rps>", "</Rps>"},
              std::pair{"<Nfse><nfeRpsNotaFiscal>", "<Nfse>"},
              std::pair{"</nfeRpsNotaFiscal></Nfse>", "</Nfse>"}, std::pair{"<Nfse><notasFiscais>", "<Nfse>"},
              std::pair{"</notasFiscais></Nfse>", "</Nfse>"}})
            r.replace(QLatin1String(de), QLatin1String(para));
        SetResponse(r);
    }

private:
    QString rpsEl(TznCustomNFSe& c, const QString& numero)
    {
        if (c.CNPJ.isEmpty() || numero.isEmpty())
            return {};
        QString log = Parametros().GetParamValue(QStringLiteral("RpsLogEnvio"));
        if (log.isEmpty()) {
            QFile ponteiro(QDir(TznCustomNFSe::DiretorioXmlImpressao())
                               .filePath(NomeArquivoSeguroNFSe(c.CNPJ + QLatin1Char('_') + numero) +
                                         QStringLiteral(".txt")));
            if (!ponteiro.open(QIODevice::ReadOnly))
                return {};
            QFile envio(QString::fromUtf8(ponteiro.readAll()).trimmed());
            if (!envio.open(QIODevice::ReadOnly))
                return {};
            log = QString::fromUtf8(envio.readAll());
        }
        TznXPath doc;
        xmlNode* rps = carregarLoteEl(doc, log) ? rpsDoNumeroEl(doc, numero) : nullptr;
        if (!rps)
            Lancar<EznNFSeImpressaoException>(
                QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
        return RemoverNamespacesXml(XmlDoElemento(rps));
    }
};

// The provider has no test servers.
QString semHomologacaoEl(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    if (c.Ambiente == akHomologacao)
        Lancar<EznNFSeProxyException>(
            QStringLiteral("Não existem servidores de Homologação para esse município.\r\nPara testar a "
                           "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                           "Ambiente=1 ou NFSe.Ambiente = akProducao"));
    return xml;
}

TznDescricaoOperacao consultaEl(const char* apelido, const QString& modelo,
                                const std::vector<TznArgumento>& argumentos, const QString& identificador)
{
    auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
    o.template_ = modelo;
    o.argumentos = argumentos;
    o.blocos = std::vector<TznBloco>{};
    o.xpathIdentificador = identificador;
    return o;
}

} // namespace

TznDescricaoLayout LayoutEl()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("El");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const QString protocolo = QStringLiteral("//*[local-name()=\"numeroProtocolo\"]");
    const QString numeroNfse = QStringLiteral("//*[local-name()=\"numeroNfse\"]");

    // The screen's TX2 onto the provider's own schema, by the same mapping on both roads.
    ops.push_back(conversaoEl("GerarXMLPorTX2", TznTipoItem::Herdar));
    ops.push_back(conversaoEl("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar));

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"XML", "EnvioSincrono", "Extras", "*Extras:Senha"};
    envio.xpathProtocolo = protocolo;
    enviar.parametros = envio.parametros;
    enviar.fabrica = [envio] { return std::make_unique<TznEnviarLoteEl>(envio); };
    ops.push_back(enviar);

    ops.push_back(
        consultaEl("ConsultarLoteRPS", "ConsultarLoteRPS.xml", {Txt("@CNPJ"), Txt("Protocolo!")}, protocolo));

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.template_ = "ConsultarSituacaoLoteRps.xml";
    situacao.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("Protocolo!")};
    situacao.tipoServico = 1;
    situacao.nomeServico = "ConsultarSituacaoLoteRps";
    situacao.prefixoLog = "consultar_situacao_lote_rps_";
    situacao.xpathIdentificador = protocolo;
    ops.push_back(situacao);

    ops.push_back(consultaEl("ConsultarNFSePorRPS", "ConsultarNfsePorRps.xml",
                             {Txt("NumeroRPS"), Txt("@CNPJ")}, "//*[local-name()=\"identificacaoRps\"]"));

    auto prestado = consultaEl(
        "ConsultarNFSeServicoPrestado", "consultarNfseServicoPrestado.xml",
        {Txt("@CNPJ"), Frag("#Numero"), Frag("#Periodo"), Frag("#Tomador"), Frag("#Intermediario")},
        numeroNfse);
    prestado.blocos =
        std::vector<TznBloco>{{"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
                              {"Periodo",
                               "PeriodoEmissao.xml",
                               {Txt("DataInicial"), Txt("DataFinal")},
                               {"DataInicial", "DataFinal"},
                               {}},
                              {"Tomador", "Tomador.xml", {Txt("TomadorCPFCNPJ")}, {"TomadorCPFCNPJ"}, {}},
                              {"Intermediario",
                               "IntermediarioServico.xml",
                               {Txt("IntermediarioCPFCNPJ")},
                               {"IntermediarioCPFCNPJ"},
                               {}}};
    ops.push_back(prestado);

    // The NFS-e's number and the CNPJ: no code, no municipality, no signature, no wrapper.
    auto cancelar =
        consultaEl("CancelarNFSe", "CancelarNfse.xml", {Txt("@CNPJ"), Txt("NumeroNFSe!")}, numeroNfse);
    cancelar.assinar = false;
    cancelar.envoltorio = QStringLiteral("");
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznRegistroEl>(); };
    ops.push_back(registro);

    // The lote in the wrapper with the CNPJ and the password; refused in the test environment
    // before the password is asked for.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.parametros = QStringList{"XML", "Extras", "*Extras:Senha"};
    enviarProxy.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("Extras:Senha!")};
    enviarProxy.prepararEnvio = &semHomologacaoEl;
    enviarProxy.xpathRetorno = protocolo;
    ops.push_back(enviarProxy);

    // The provider's schema has no signature: the lote the conversion wrote goes as it is (the
    // ABRASF 2.x signer looked for RPS of the ABRASF list and refused the provider's own).
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML")};
    ops.push_back(assinar);

    ops.push_back(OperacaoSincronoRecusado());
    // The printout reads the provider's RPS by the names of its own lote (DadosPrestador,
    // DadosTomador, CodigoServico116); what it names as ABRASF does is read as there.
    l.impressao = TznImpressaoLayout{
        {},
        QStringLiteral("Rps"),
        {{"PrestadorCnpj", QStringLiteral(".//*[local-name()=\"DadosPrestador\"]//*[local-name()="
                                          "\"IdentificacaoPrestador\"]/*[local-name()=\"CpfCnpj\"]")},
         {"PrestadorInscricaoMunicipal",
          QStringLiteral(".//*[local-name()=\"DadosPrestador\"]//*[local-name()=\"IdentificacaoPrestador\"]/"
                         "*[local-name()=\"InscricaoMunicipal\"]")},
         {"PrestadorRazaoSocial",
          QStringLiteral(".//*[local-name()=\"DadosPrestador\"]/*[local-name()=\"RazaoSocial\"]")},
         {"TomadorCpfCnpj", QStringLiteral(".//*[local-name()=\"DadosTomador\"]//*[local-name()="
                                           "\"IdentificacaoTomador\"]/*[local-name()=\"CpfCnpj\"]")},
         {"TomadorRazaoSocial",
          QStringLiteral(".//*[local-name()=\"DadosTomador\"]/*[local-name()=\"RazaoSocial\"]")},
         {"TomadorEndereco", QStringLiteral(".//*[local-name()=\"DadosTomador\"]/*[local-name()="
                                            "\"Endereco\"]/*[local-name()=\"Logradouro\"]")},
         {"ItemListaServico", XPathCampoImpressao({"CodigoServico116"})},
         {"Discriminacao", XPathCampoImpressao({"Descricao"})}}};
    return l;
}
