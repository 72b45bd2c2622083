#pragma once

#include "acoes_nfce_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "fiscal/nfe/component/zedi_nfe.h"

// The NF-e form's operations against the authority stand-in and the private server: the fixture
// of the NFC-e list's actions (company LOJA in SP, counters, the sale VN1 with its receivable),
// plus an NF-e component of its own (model 55) pointed at the same stand-in, and a sale whose NF-e
// the stand-in authorised, recorded as its "NFE" row.
class NfeOperacoesTest : public AcoesNfceTest
{
protected:
    void SetUp() override
    {
        AcoesNfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"danfecc", "enderecodanfe"});
        // The operations log the user's choices in the activity log.
        CriarTabelaLog(NomeTabelaLog);
        db->exec("delete from " + NomeTabelaLog);
        CriarTabelaLog(NomeTabelaLogDe(QDate::currentDate()));
        db->exec("delete from " + NomeTabelaLogDe(QDate::currentDate()));
        DescartarLogPendente();
        ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFe);
        auto& arquivos = nfe.Configuracoes().Arquivos();
        arquivos.setPathSchemas(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"));
        arquivos.PathNFe = arquivos.PathEvento = arquivos.PathInu = pasta.filePath("docs-nfe");
        arquivos.setIniServicos(autoridade.TabelaServicos());
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.IniServicosCarregado = false;
    }

    // The sale `numero` with the NF-e the stand-in authorised for it; its key.
    QString vendaComNFe(const QString& numero = Venda1, int nota = 77)
    {
        venda(numero, QString::number(nota));
        db->exec("update venda set modelo='55' where numero='" + numero + "'");
        nfe.NotasFiscais.Clear();
        NotaFiscal& n = AdicionarVenda(nfe, nota);
        EXPECT_TRUE(nfe.Enviar(1, false, true));
        const QString chave = QString::fromStdString(n.NFe.procNFe.chNFe);
        const QString xml = n.XMLDaNota();
        db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao,cliente,ambiente) "
                 "values ('LOJA','" + numero + "','" + QString::number(nota).rightJustified(8, '0') +
                 "','NFE','" + chave + "-nfe'," + quote(xml) + ",'Autorizado','JOAO','Homologação')");
        nfe.NotasFiscais.Clear();
        return chave;
    }
    QString quote(const QString& texto)
    {
        QString t = texto;
        t.replace("\\", "\\\\").replace("'", "\\'");
        return "'" + t + "'";
    }
    QString danfeNFe(const QString& coluna, const QString& numero)
    {
        return value("select " + coluna + " from danfe where numero='" + numero + "' and tiponfcnfe='NFE'");
    }

    TZEDiNFe nfe;
};
