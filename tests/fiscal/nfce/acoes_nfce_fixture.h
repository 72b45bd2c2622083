#pragma once

#include "nfce_fixture.h"

#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "notas_exemplo.h"
#include "platform/report/report_dialogs.h"
#include "support/autoridade_nfe.h"
#include "support/componente_teste.h"
#include "support/servicos_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

// The report dialogs answered by the case: each receipt shown is recorded with its page count.
class PreviasNfce : public report::ReportDialogs
{
public:
    void preview(const report::PreparedReport& relatorio, const report::PreviewRequest&) override
    {
        previas.push_back(relatorio.pageCount());
        folhas.push_back(relatorio.page);
        QStringList linhas;
        for (const report::PreparedPage& pagina : relatorio.pages)
            for (const report::PreparedItem& item : pagina.items)
                linhas << item.text;
        textos.push_back(linhas.join('\n'));
    }
    bool setupPrinter(QPrinter&) override { return false; }
    std::vector<int> previas;
    // Each receipt's sheet (size and margins) and its texts, one line per text laid.
    std::vector<report::PageSettings> folhas;
    QStringList textos;
};

// The sale the cases issue.
inline const QString Venda1 = QStringLiteral("VN-00000001/a0");

// The NFC-e list's actions against the authority stand-in (São Paulo, homologation) and the
// private server: the company LOJA issuing in SP, its fiscal settings row, the sale VN1 of two
// items with one receivable, and the shared NFC-e component pointed at the stand-in.
class AcoesNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"contador", "recpag", "caixa", "grademovimento", "serievn", "osdet"});
        db->exec("delete from os");
        pastaComBancoDaMaquina();
        CodigoMaquina = "a0";
        db->exec("update empresa set siglaestado='SP',cnpj='11.222.333/0001-81',serienotafiscal='1'");
        db->exec("insert into configfiscal (id_empresa,nfceformaemissao,nfceambiente) values (" +
                 QString::number(idLoja) + ",'0','1')");
        db->exec("insert into contador (anoatual,NumNotaFiscalConsumidorEletronica,VendaCancelada,"
                 "Venda,Os) values ('26',500,10,20,30)");
        db->exec("insert into estoque (empresa,codigo,ncm) values ('LOJA','3001','30049099'),"
                 "('LOJA','3002','96190000')");
        ContextoNFCe& ctx = ContextoNFCeGlobal();
        ctx = {};
        ctx.IdEmpresa = idLoja;
        ctx.CnpjEmitente = "11.222.333/0001-81";
        ctx.UfEmitente = "SP";
        ctx.AmbienteNFCe = 1;
        // The shared component as a fresh program has it: what the preparation of other cases
        // left (folders, schemas, emission form) goes.
        TZEDiNFe& componente = ComponenteNFCe();
        ConfigurarComponente(componente, pasta, &autoridade, nfe::moNFCe);
        auto& arquivos = componente.Configuracoes().Arquivos();
        arquivos.setPathSchemas(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"));
        arquivos.PathNFe = arquivos.PathEvento = arquivos.PathInu = pasta.filePath("docs");
        componente.Configuracoes().Geral().FormaEmissao = teNormal;
        componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
        componente.NotasFiscais.Clear();
        apontarServicos(autoridade.TabelaServicos());
    }
    void TearDown() override
    {
        if (previas) {
            ComponenteNFCe().setDANFE(nullptr);
            report::InstallReportDialogs(nullptr);
        }
        ComponenteNFCe().NotasFiscais.Clear();
        ComponenteNFCe().EventoNFe.Evento.Clear();
        ComponenteNFCe().Configuracoes().Geral().FormaEmissao = teNormal;
        ContextoNFCeGlobal() = {};
        CodigoMaquina.clear();
        // Every request that reached the authority was well formed and correctly signed.
        for (const auto& r : autoridade.Requisicoes()) {
            EXPECT_TRUE(r.esquemaValido) << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
            EXPECT_TRUE(r.assinaturaValida)
                << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
        }
        NfceTest::TearDown();
    }

    // The sale `numero` of the two example items (3001, 3002) with a receivable, as the form loads it.
    DocumentoNFCe venda(const QString& numero = "VN-00000001/a0", const QString& nf = {})
    {
        db->exec(
            "insert into venda (empresa,numero,cliente,nf,modelo,serie,tipo,data,maquina) values ('LOJA','" +
            numero + "','JOAO','" + nf + "','65','1','1',curdate(),'a0')");
        for (const char* codigo : {"3001", "3002"})
            db->exec(
                QString("insert into vendadet (empresa,numero,codigo,qtde,tipo,piscst,cofcst,sittrib) values "
                        "('LOJA','%1','%2',1,'','01','01','0102')")
                    .arg(numero, codigo));
        db->exec("insert into recpag (empresa,documento,ValorPrevisto) values ('LOJA','" + numero +
                 "-F01',68.39)");
        DocumentoNFCe doc;
        doc.Tabela = "venda";
        doc.Empresa = "LOJA";
        doc.Numero = numero;
        doc.NumeroNF = nf;
        doc.Cliente = "JOAO";
        doc.Ordem = "codigo";
        doc.Recno = value("select recno from venda where numero='" + numero + "'").toInt();
        return doc;
    }

    // The note the building gives in these cases: the example NFC-e under the movement's number.
    static bool montarExemplo(DocumentoNFCe& doc, nfe::TNFe& n, bool)
    {
        exemplo::NFCeComCartao(n);
        n.Ide.nNF = doc.NumeroNF.toInt();
        n.Ide.cNF = 10000000 + n.Ide.nNF * 7;
        n.Ide.tpAmb = taHomologacao;
        n.Signature.Clear();
        return true;
    }

    // The sale `numero` sent and authorised.
    DocumentoNFCe vendaAutorizada(const QString& numero = "VN-00000001/a0")
    {
        DocumentoNFCe doc = venda(numero);
        PedidoEnvioNFCe p;
        p.Montar = montarExemplo;
        const ResultadoEnvioNFCe r = EnviarNFCe(doc, p);
        EXPECT_EQ(r.Situacao, "Autorizado") << r.Resposta.toStdString();
        mensagens->shown.clear();
        return doc;
    }

    // SEFAZ out of reach: the services table pointed at a port nothing listens on.
    void autoridadeParada() { autoridadeEm(QStringLiteral("https://127.0.0.1:9")); }
    // The services table pointed at another address in place of the authority's.
    void autoridadeEm(const QString& base)
    {
        const QString caminho = pasta.filePath("servicos_parados.ini");
        QString texto = LerArquivoTexto(autoridade.TabelaServicos());
        texto.replace(autoridade.Base(), base);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        f.close();
        apontarServicos(caminho);
    }
    void autoridadeDeVolta() { apontarServicos(autoridade.TabelaServicos()); }
    // The shared component reads its services table again (it keeps the one read last).
    static void apontarServicos(const QString& tabela)
    {
        ComponenteNFCe().Configuracoes().Arquivos().setIniServicos(tabela);
        ComponenteNFCe().Configuracoes().WebServices().Params.clear();
        ComponenteNFCe().IniServicosCarregado = false;
    }
    QStringList raizesRecebidas() const
    {
        QStringList r;
        for (const auto& q : autoridade.Requisicoes())
            r << q.raiz;
        return r;
    }
    QString danfe(const QString& coluna, const QString& numero = "VN-00000001/a0")
    {
        return value("select " + coluna + " from danfe where numero='" + numero + "' and tiponfcnfe='NFC'");
    }

    // The real NFC-e receipt linked to the component, its pages shown in the recorded preview.
    void comRecibo()
    {
        auto dialogos = std::make_unique<PreviasNfce>();
        previas = dialogos.get();
        report::InstallReportDialogs(std::move(dialogos));
        recibo.MostraPreview = true;
        ComponenteNFCe().setDANFE(&recibo);
    }

    ServicosInstalados servicos;
    AutoridadeNFe autoridade;
    TZEDiNFeDANFCeFortes recibo;
    PreviasNfce* previas = nullptr;
};
