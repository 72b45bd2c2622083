/*
 * Drives the MDF-e operations over state the component shares: the manifest list, the event batch,
 * the settings, the service objects and the linked printer. A send goes through signing, the
 * schema check, transmission and then printing, while an event is first completed from the loaded
 * manifests and then transmitted. Schema look-ups run from a service, layout or modal to a schema
 * name and from there to a file in the schema folder. The folder listing and the QR-code addresses
 * are kept between calls. The link to the printer is held at both ends, so it may be changed only
 * through setDAMDFE.
 */
#include "fiscal/mdfe/component/zedi_mdfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"

#include <QDir>

// Unlinks through the component, which clears both ends. Otherwise the component would keep a
// pointer to a destroyed printer and use it at the next print.
TZEDiMDFeDAMDFeClass::~TZEDiMDFeDAMDFeClass()
{
    if (componente_)
        componente_->setDAMDFE(nullptr);
}

TZEDiMDFe::TZEDiMDFe()
{
    // Configuracoes() casts the stored settings down with static_cast, so the object installed
    // here must be a TConfiguracoesMDFe, and it must be there before that accessor is used.
    DefinirConfiguracoes(std::make_unique<TConfiguracoesMDFe>(this));
    mdfe::RegistrarEventosMDFe();
    webServices_ = std::make_unique<TWebServicesMDFe>(*this);
}

TZEDiMDFe::~TZEDiMDFe()
{
    // Clears the back pointer of a printer that outlives the component; its destructor would
    // otherwise call into a destroyed object.
    setDAMDFE(nullptr);
}

void TZEDiMDFe::SetStatus(unsigned char status)
{
    // OnStatusChange fires on real changes only, and after the new value is stored, so a handler
    // that reads Status() sees the new one.
    if (status == status_)
        return;
    status_ = status;
    if (OnStatusChange)
        OnStatusChange();
}

// Moves the link to another printer, or removes it when given null. The component does not own the
// printer and never deletes it.
void TZEDiMDFe::setDAMDFE(TZEDiMDFeDAMDFeClass* damdfe)
{
    if (damdfe == damdfe_)
        return;
    // The former printer forgets this component first, so its later destruction does not unlink
    // the printer that took its place.
    if (damdfe_)
        damdfe_->componente_ = nullptr;
    damdfe_ = damdfe;
    if (damdfe_) {
        // A printer linked to another component leaves it.
        if (damdfe_->componente_ && damdfe_->componente_ != this)
            damdfe_->componente_->setDAMDFE(nullptr);
        // Must come after the other component has let go, because that call sets this same back
        // pointer to null.
        damdfe_->componente_ = this;
    }
}

QString TZEDiMDFe::GetNameSpaceURI()
{
    return kNamespaceMDFe;
}

QString TZEDiMDFe::ObterNomeArquivoSchema(const QString& servico)
{
    bool ok = false;
    const mdfe::TLayOutMDFe layout = mdfe::ServicoToLayOutMDFe(ok, servico);
    // An address that is no service (the QR code's) has no schema.
    if (!ok)
        return {};
    return mdfe::SchemaMDFeToStr(mdfe::LayOutMDFeToSchema(layout));
}

void TZEDiMDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                            const QStringList* sCC, const QStringList* anexos, const QByteArray* streamNFe,
                            const QString& nomeArq, const QStringList* sReplyTo, const QStringList* sBCC)
{
    SetStatus(6);
    // The local object's destructor puts the status back to 0 on every way out, including an
    // exception thrown while the message is sent.
    struct Ocioso
    {
        TZEDiMDFe& c;
        ~Ocioso() { c.SetStatus(0); }
    } ocioso{*this};
    TZEDiDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
}

bool TZEDiMDFe::Enviar(qint64 lote, bool imprimir, bool sincrono)
{
    return Enviar(QString::number(lote), imprimir, sincrono);
}

bool TZEDiMDFe::Enviar(const QString& lote, bool imprimir, bool sincrono)
{
    // Both services are cleared before the list is checked, so a refused send does not leave the
    // previous answer on show.
    WebServices().Enviar.Clear();
    WebServices().Retorno.Clear();
    if (Manifestos.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
    if (Manifestos.Count() > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(Manifestos.Count()));
    // Signing comes before the check, so that the schema check and the transmission deal with the
    // manifest in its signed state.
    Manifestos.Assinar();
    Manifestos.Validar();
    const bool r = WebServices().Envia(lote, sincrono);
    // Printing looks at each manifest's own confirmation and not at the result of the send, and it
    // does not change the value returned.
    if (damdfe_)
        for (const auto& m : Manifestos)
            if (imprimir && m->Confirmada())
                m->Imprimir();
    return r;
}

bool TZEDiMDFe::EnviarEvento(qint64 idLote)
{
    const int n = int(EventoMDFe.Evento.Count());
    if (n <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (n > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(n));
    WebServices().EnvEvento.idLote = idLote;
    for (auto& item : EventoMDFe.Evento) {
        mdfe::TInfEvento& e = item.InfEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        // The environment always comes from the settings; whatever the caller put in the event is
        // replaced.
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no manifest loaded nothing is completed from one: the caller must then supply the
        // key, the CNPJ and, for a cancellation, the protocol.
        if (Manifestos.Count() > 0) {
            // An event without a key is taken to concern the first manifest of the list. An event
            // with a key must match a loaded manifest, or the call throws.
            const QString chave = ChaveDoId(e.chMDFe);
            Manifesto* achado = nullptr;
            if (chave.isEmpty())
                achado = &Manifestos.Items(0);
            else
                for (const auto& m : Manifestos)
                    if (m->NumID() == chave)
                        achado = m.get();
            if (!achado)
                throw EZEDiMDFeException(QStringLiteral("Não existe MDFe com a chave [") + chave +
                                         QStringLiteral("] carregado"));
            if (e.CNPJ.trimmed().isEmpty())
                e.CNPJ = achado->MDFe.Emit.CNPJCPF;
            // Filled before the protocol is looked for, since the query below uses this key.
            if (chave.isEmpty())
                e.chMDFe = achado->NumID();
            // A cancellation needs the protocol of the authorisation. It is taken from the event
            // itself, then from the loaded manifest, and only when both are blank is the authority
            // queried, which costs a call to the service.
            if (e.tpEvento == evCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
                e.detEvento.nProt = achado->MDFe.procMDFe.nProt;
                if (e.detEvento.nProt.trimmed().isEmpty()) {
                    TMDFeConsulta& c = WebServices().Consulta;
                    c.setMDFeChave(e.chMDFe);
                    if (!c.Executar())
                        throw EZEDiMDFeException(c.Mensagem);
                    e.detEvento.nProt = c.Protocolo;
                }
            }
        }
    }
    return WebServices().EnvEvento.ExecutarOuFalhar();
}

void TZEDiMDFe::ImprimirEvento()
{
    if (!damdfe_)
        throw EZEDiMDFeException(QStringLiteral("Componente DAMDFE não associado."));
    damdfe_->ImprimirEVENTO(nullptr);
}

QString TZEDiMDFe::GetURLQRCode(const mdfe::TMDFe& m)
{
    const QString uf = CUFtoUF(m.ide.cUF);
    // The services table is part of the cache key, so choosing another table leads to a new
    // look-up instead of an address from the old one.
    const QString chaveURL =
        Configuracoes().Arquivos().IniServicos() + QLatin1Char('|') + uf + QString::number(int(m.ide.tpAmb));
    QString url = urlsQRCode_.value(chaveURL);
    // An address that was not found is stored empty and so is looked up again at the next call.
    if (url.isEmpty()) {
        double versao = 0;
        LerServicoDeParamsURL(QStringLiteral("MDFe"), uf, m.ide.tpAmb, QStringLiteral("URL-QRCode"), versao,
                              url);
        urlsQRCode_.insert(chaveURL, url);
    }
    // The parameters go onto the local copy; the cached address stays free of them and can serve
    // the next manifest.
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    // The key as the document has it ("MDFe" and the key): an alphanumeric CNPJ keeps its letters.
    const QString chave = SomenteLetrasENumeros(m.infMDFe.Id.mid(4));
    url +=
        QStringLiteral("chMDFe=") + chave + QStringLiteral("&tpAmb=") + mensagem::AmbienteTexto(m.ide.tpAmb);
    // Only the contingency form carries the sign parameter, computed from the key's UTF-8 bytes
    // with SHA-1 and written in base64. The certificate has to be loaded before that calculation.
    if (m.ide.tpEmis == teContingencia) {
        SSL().CarregarCertificadoSeNecessario();
        url += QStringLiteral("&sign=") + SSL().CalcHash(chave.toUtf8(), dgstSHA1, outBase64, true);
    }
    return url;
}

mdfe::TSchemaMDFe TZEDiMDFe::IdentificaSchemaModal(const QString& xml)
{
    // The opening tag is searched without its closing bracket because it may carry attributes:
    // <infModal versaoModal="3.00"><rodo> gives the road schema. The modal's own tag must be
    // written exactly as tested, without attributes.
    const qsizetype ini = xml.indexOf(QStringLiteral("<infModal"));
    const qsizetype fim = xml.indexOf(QStringLiteral("</infModal>"));
    if (ini < 0 || fim < 0)
        return mdfe::schErro;
    const QString trecho = xml.mid(ini, fim - ini).trimmed();
    if (trecho.contains(QStringLiteral("<rodo>")))
        return mdfe::schmdfeModalRodoviario;
    if (trecho.contains(QStringLiteral("<aereo>")))
        return mdfe::schmdfeModalAereo;
    if (trecho.contains(QStringLiteral("<aquav>")))
        return mdfe::schmdfeModalAquaviario;
    if (trecho.contains(QStringLiteral("<ferrov>")))
        return mdfe::schmdfeModalFerroviario;
    return mdfe::schErro;
}

QString TZEDiMDFe::GerarNomeArqSchemaEvento(mdfe::TSchemaMDFe schema, double versao)
{
    if (versao == 0)
        return {};
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The version is written with two decimals, as in the file names: 3 becomes "_v3.00.xsd". A
    // version of 0 has already returned an empty name.
    const QString nome = mdfe::SchemaMDFeToStr(schema) + QStringLiteral("_v") +
                         QString::number(versao, 'f', 2) + QStringLiteral(".xsd");
    return arquivoSchema(pasta, nome);
}

QString TZEDiMDFe::arquivoSchema(const QString& pasta, const QString& nome)
{
    // The folder is listed again only when its path differs from the last one, so files added to
    // the same folder later are not noticed. The path must end in a slash, since names are
    // appended directly.
    if (pasta != pastaListada_) {
        arquivosDaPasta_ = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files);
        pastaListada_ = pasta;
    }
    // The shipped files differ from the schema names in letter case only ("eventoMDFe").
    for (const QString& arquivo : arquivosDaPasta_)
        if (arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + arquivo;
    // Without a match the name asked for is returned as it is, so a path from here does not prove
    // that the file exists.
    return pasta + nome;
}

QString TZEDiMDFe::GerarNomeArqSchemaModal(const QString& xml, double versao)
{
    return GerarNomeArqSchemaEvento(IdentificaSchemaModal(xml), versao);
}

QString TZEDiMDFe::GerarNomeArqSchemaModal(mdfe::TModalMDFe modal, double versao)
{
    // Indexed by the numeric value of TModalMDFe, so the entries must keep the order of that enum,
    // and a new modal needs its entry here.
    static const mdfe::TSchemaMDFe esquemas[] = {mdfe::schmdfeModalRodoviario, mdfe::schmdfeModalAereo,
                                                 mdfe::schmdfeModalAquaviario, mdfe::schmdfeModalFerroviario};
    return GerarNomeArqSchemaEvento(esquemas[int(modal)], versao);
}

QString TZEDiMDFe::GerarNomeArqSchema(mdfe::TLayOutMDFe layout, double versao)
{
    // The layout is turned into its service and back into a schema name, so layouts pass the same
    // test for "no schema" as service names do.
    const QString stem = ObterNomeArquivoSchema(mdfe::LayOutMDFeToServico(layout));
    if (stem.isEmpty() || stem == QStringLiteral("Erro"))
        return {};
    // The file names compare without regard to case: "MDFe" finds mdfe_v3.00.xsd.
    QString arquivo;
    double v = versao;
    LocalizarArquivoSchema(stem, v, arquivo);
    return arquivo;
}

QString TZEDiMDFe::LerVersaoDeParams(mdfe::TLayOutMDFe layout)
{
    const TWebServicesConf& ws = Configuracoes().WebServices();
    const double base = mdfe::VersaoMDFeToDbl(Configuracoes().Geral().VersaoDF);
    const double v = TZEDiDFe::LerVersaoDeParams(QStringLiteral("MDFe"), ws.UF(), ws.Ambiente,
                                                 mdfe::LayOutMDFeToServico(layout), base);
    // When the table gives no version above 0, the settings' version is used; 3 is returned as
    // "3.00".
    return QString::number(v > 0 ? v : base, 'f', 2);
}

void TZEDiMDFe::LerServicoDeParams(mdfe::TLayOutMDFe layout, const QString& uf, TpcnTipoAmbiente ambiente,
                                   double& versao, QString& url)
{
    // The version is both input and output: a caller that passes 0 asks for the version of the
    // settings, while a positive one is kept for the look-up.
    if (versao <= 0)
        versao = mdfe::VersaoMDFeToDbl(Configuracoes().Geral().VersaoDF);
    QString servico, acao;
    TZEDiDFe::LerServicoDeParams(QStringLiteral("MDFe"), uf, ambiente, mdfe::LayOutMDFeToServico(layout),
                                 versao, url, servico, acao);
}
