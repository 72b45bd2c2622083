#pragma once

#include "gerar_nfce_fixture.h"

#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/envio_nfe.h"

#include <QDateTime>

inline const QString VendaA = QStringLiteral("VN-00000001/a0");
inline const QString VendaB = QStringLiteral("VN-00000002/a0");

// The NF-e of a sale of the shop in São Paulo, issued on the issue's own component against the
// authority stand-in (homologation): the shop and its fiscal settings of the NFC-e fixture, the
// NF-e settings in homologation and normal emission, and the NF-e counter at 40.
class EnvioNfeTest : public GerarNfceTest
{
protected:
    void SetUp() override
    {
        GerarNfceTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("update configfiscal set nfeambiente='1',nfeformaemissao='0'");
        db->exec("update contador set NumNotaFiscalEletronica=40");
    }
    void TearDown() override
    {
        emissao.reset();
        GerarNfceTest::TearDown();
    }

    // The sale `numero` loaded into a new issue, its component prepared and pointed at the stand-in.
    EmissaoNFe& carregar(const QString& numero, int itens = 2)
    {
        vendaPaga(numero, itens);
        db->exec("update venda set modelo='' where numero='" + numero + "'");
        emissao = std::make_unique<EmissaoNFe>();
        DocumentoNFCe& doc = emissao->Documento;
        doc.Tabela = "venda";
        doc.Empresa = "LOJA";
        doc.Numero = numero;
        doc.Cliente = "JOAO";
        doc.Cfop = "5102";
        doc.Ordem = "codigo";
        doc.Maquina = "a0";
        doc.Recno = value("select recno from venda where numero='" + numero + "'").toInt();
        ConfigurarComponente(emissao->Componente(), pasta, &autoridade, nfe::moNFe);
        EXPECT_TRUE(PrepararComponenteNFe(*emissao));
        emissao->Documento.Partes.EmissaoInterativa = false;
        auto& arquivos = emissao->Componente().Configuracoes().Arquivos();
        arquivos.setPathSchemas(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"));
        arquivos.setIniServicos(autoridade.TabelaServicos());
        emissao->Componente().Configuracoes().WebServices().Params.clear();
        emissao->Componente().IniServicosCarregado = false;
        emissao->ConsumidorFinal = true;
        emissao->Presenca = "Presencial";
        return *emissao;
    }
    // The issue put in FS-DA (its reason, a start ten minutes ago): its next send keeps the note
    // signed and unsent.
    static void emFsda(EmissaoNFe& e)
    {
        e.Documento.Partes.FormaEmissaoNFCe = teFSDA;
        e.Documento.Partes.MotivoContingencia = "Problemas técnicos com a Sefaz";
        e.Documento.Partes.DataHoraContingencia =
            QDateTime::currentDateTime().addSecs(-600).toString("dd/MM/yyyy hh:mm:ss");
    }
    static PedidoEnvioNFe pedido()
    {
        PedidoEnvioNFe p;
        p.Imprimir = false;
        return p;
    }
    QString nfe(const QString& coluna, const QString& numero = VendaA)
    {
        return value("select " + coluna + " from danfe where numero='" + numero + "' and tiponfcnfe='NFE'");
    }
    QString contadorNFe() { return value("select NumNotaFiscalEletronica from contador"); }

    std::unique_ptr<EmissaoNFe> emissao;
};
