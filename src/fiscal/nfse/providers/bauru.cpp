#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/sigiss_comum.h"

#include <QFile>

// BAURU: a member of SIGISS. It adds the plain TX2 conversion, and after a send whose reply
// names an NFS-e ("Nota" neither empty nor "0") it writes one print pointer file named by the
// authenticity code the provider answers ("GerarNotaResult/autenticidade"); its print register
// of invoices ("NFe", each with its "ChaveNFe/CodigoVerificacao") finds each one's RPS through
// that file, or in the request log the caller gives. The code comes from the provider: the file
// name keeps letters, digits, "-", "_" and "." only, written and read alike, so a code can never
// name a file outside the print folder. A taken send whose code is missing is still the
// provider's: it is reported as answered, the missing code going to the exception log.

namespace {

const QString kSemAutenticidadeBauru =
    QStringLiteral("Erro ao processar o retorno do envio: não foi possível encontrar o código de "
                   "autenticidade no XML de retorno");

// The pointer file of an authenticity code in the print folder.
QString ponteiroBauru(const QString& codigo)
{
    return IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) + NomeArquivoSeguroNFSe(codigo) +
           QStringLiteral(".txt");
}

// The first "DescricaoRps" of a request log, without namespaces and declaration.
QString rpsNoLogBauru(const QString& log)
{
    for (const QString& candidato : {log, ExtrairConteudoEscapado(log)}) {
        if (!XmlBemFormado(candidato))
            continue;
        TznXPath doc(candidato);
        const auto rps = doc.Selecionar(XPathRpsSigiss());
        if (!rps.empty())
            return RemoverDeclaracaoXml(RemoverNamespacesXml(XmlDoElemento(rps.front())));
    }
    Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
}

// The invoice's "CodigoVerificacao" inside its "ChaveNFe" group; empty without one.
QString codigoVerificacaoBauru(xmlNode* no)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(f) == QLatin1String("ChaveNFe"))
            for (xmlNode* g = f->children; g; g = g->next)
                if (g->type == XML_ELEMENT_NODE && NomeLocal(g) == QLatin1String("CodigoVerificacao"))
                    return ValorDoNo(g).trimmed();
        const QString r = codigoVerificacaoBauru(f);
        if (!r.isEmpty())
            return r;
    }
    return {};
}

class TznEnviarLoteRPSBauru : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSBauru"); }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        return IdentificadorEnvioSigiss(requisicao);
    }
    void Enviar(TznCustomNFSe& componente, const QString& requisicao) override
    {
        TznItemSoapDescrito::Enviar(componente, requisicao);

        const QString resposta = QString(GetResponse()).remove(QStringLiteral("&#xD;"));
        QString nota;
        if (!ObterValorXPath(resposta, QStringLiteral("//*[local-name()=\"Nota\"]"), nota) ||
            nota.trimmed().isEmpty() || nota.trimmed() == QLatin1String("0"))
            return;
        QString codigo;
        ObterValorXPath(
            resposta,
            QStringLiteral("//*[local-name()=\"GerarNotaResult\"]/*[local-name()=\"autenticidade\"]"),
            codigo);
        if (codigo.trimmed().isEmpty()) {
            RegistrarExcecaoNFSe("EznNFSeException", kSemAutenticidadeBauru);
            return;
        }
        GerarXmlImpressao(GetArquivoEnvio(), {codigo.trimmed()});
    }
};

// The register of invoices: each "NFe" of the reply with the RPS its authenticity code leads to.
class TznRegistroNotasBauru : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeBauru"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        // The register is built to print the invoices (mode 3); print mode 2 has the RPS register
        // beside this one, and the preview modes have none.
        if (c.ConfiguracoesImpressao.ModoImpressao != 3)
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Modo não suportado para essa rotina"));
        TznXPath doc;
        std::vector<xmlNode*> notas;
        for (const QString& candidato :
             {ExtrairCorpoSoap(xml), ExtrairConteudoEscapado(ExtrairCorpoSoap(xml))}) {
            if (!XmlBemFormado(candidato))
                continue;
            doc.LoadXML(candidato);
            notas = doc.Selecionar(QStringLiteral("//*[local-name()=\"NFe\"]"));
            if (!notas.empty())
                break;
        }
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFSe na consulta"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* nota : notas) {
            const QString codigo = codigoVerificacaoBauru(nota);
            r += QStringLiteral("<Registro><Rps>") + rpsDoCodigo(codigo) + QStringLiteral("</Rps><Nfse>") +
                 RemoverDeclaracaoXml(RemoverNamespacesXml(XmlDoElemento(nota))) +
                 QStringLiteral("</Nfse></Registro>");
        }
        SetResponse(r + QStringLiteral("</Impressao>"));
    }

private:
    QString rpsDoCodigo(const QString& codigo) const
    {
        if (codigo.isEmpty())
            return {};
        const QString log = Parametros().GetParamValue(QStringLiteral("RpsLogEnvio"));
        if (!log.isEmpty())
            return rpsNoLogBauru(log);
        QFile ponteiro(ponteiroBauru(codigo));
        if (!ponteiro.open(QIODevice::ReadOnly))
            return {};
        QFile requisicao(QString::fromUtf8(ponteiro.readAll()).trimmed());
        if (!requisicao.open(QIODevice::ReadOnly))
            return {};
        return rpsNoLogBauru(QString::fromUtf8(requisicao.readAll()));
    }
};

} // namespace

TznDescricaoLayout LayoutSIGISS();

TznDescricaoLayout LayoutBauru()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("BAURU");
    l.base = QStringLiteral("SIGISS");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("GerarXMLPorTX2")));

    auto envio = OperacaoDoLayout(QStringLiteral("SIGISS"), QStringLiteral("EnviarLoteRPS"));
    envio.fabrica = [envio] { return std::make_unique<TznEnviarLoteRPSBauru>(envio); };
    ops.push_back(envio);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarRegistroRpsSigiss(XPathRpsSigiss()));
        itens.push_back(std::make_unique<TznRegistroNotasBauru>());
        return CriarItemEscolhido(
            QStringList{"XML", "RpsLogEnvio"}, std::move(itens),
            [](TznCustomNFSe& c, TznParams&) { return c.ConfiguracoesImpressao.ModoImpressao == 2 ? 0 : 1; });
    };
    ops.push_back(registro);

    // The printout: the RPS by SIGISS's paths; the invoice is an "NFe" whose number and
    // authenticity code ("ChaveNFe/CodigoVerificacao", the code its pointer file is named by) are
    // the provider's own, not the ABRASF "InfNfse" ones.
    TznImpressaoLayout impressao = LayoutSIGISS().impressao.value_or(TznImpressaoLayout{});
    impressao.registroNFSe = QStringLiteral("NFe");
    impressao.campos.insert(
        impressao.campos.begin(),
        {{"NumeroNfse",
          // Below the register's "Nfse", or the invoice itself when it is the record.
          QStringLiteral(".//*[local-name()=\"NFe\"]/*[local-name()=\"Numero\" or local-name()=\"NumeroNFe\"]"
                         " | ./*[local-name()=\"Numero\" or local-name()=\"NumeroNFe\"]"
                         " | .//*[local-name()=\"ChaveNFe\"]/*[local-name()=\"NumeroNFe\"]")},
         {"CodigoVerificacao",
          QStringLiteral(".//*[local-name()=\"ChaveNFe\"]/*[local-name()=\"CodigoVerificacao\"]")}});
    l.impressao = impressao;
    return l;
}
