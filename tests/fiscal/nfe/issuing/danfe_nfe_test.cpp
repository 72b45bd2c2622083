#include "nfce_fixture.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "platform/sql/connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

const QString Chave = "35260511222333000181550010000004561000004567";

// The NF-e records of the company LOJA's sale VN-1, its note held in the issue's own component.
class DanfeNfeTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        CodigoMaquina = "a2";
        emissao.Documento.Empresa = "LOJA";
        emissao.Documento.Numero = "VN-00000001/a0";
        emissao.Documento.Cliente = "JOAO";
        emissao.Documento.NumeroNF = "000456";
        emissao.Documento.Partes.AmbienteNFCe = 1;
    }
    void TearDown() override
    {
        CodigoMaquina.clear();
        NfceTest::TearDown();
    }
    // The component holding the note after a reply.
    void nota(int cStat, const QString& motivo)
    {
        TZEDiNFe& c = emissao.Componente();
        c.NotasFiscais.Clear();
        nfe::TNFe& n = c.NotasFiscais.Add().NFe;
        n.infNFe.Id = ("NFe" + Chave).toStdString();
        n.Ide.nNF = 456;
        n.procNFe.cStat = cStat;
        n.procNFe.xMotivo = motivo.toStdString();
    }
    QString linhas()
    {
        return value("select group_concat(concat_ws('|',tiponfcnfe,notafiscal,danfe,autorizacao,ambiente,maquina) "
                     "order by recno) from danfe");
    }
    EmissaoNFe emissao;
};

} // namespace

TEST_F(DanfeNfeTest, PendenteAntesDoEnvioEditaAPrimeiraLinhaDoMovimento)
{
    nota(0, {});
    GravarDanfePendenteNFe(emissao);
    EXPECT_EQ(linhas(), "NFE|00000456|" + Chave + "-nfe|Pendente Autorização|Homologação|a2");
    // A second NF-e row of the movement, and the NFC-e row of the same number, stay as they are.
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
             "('LOJA','VN-00000001/a0','NFE','Outra'),('LOJA','VN-00000001/a0','NFC','Autorizado')");
    emissao.Documento.Cliente = "MARIA";
    GravarDanfePendenteNFe(emissao);
    EXPECT_EQ(value("select group_concat(concat(tiponfcnfe,':',ifnull(cliente,''),':',autorizacao) order by recno) "
                    "from danfe"),
              "NFE:MARIA:Pendente Autorização,NFE::Outra,NFC::Autorizado");
    // The movement's key and state come from its first row.
    EXPECT_EQ(BuscarDanfeMovimentoNFe("LOJA", "VN-00000001/a0"), Chave + "-nfe(PENDENTE AUTORIZAÇÃO)");
    db->exec("update danfe set danfe=' ' where tiponfcnfe='NFE'");
    EXPECT_EQ(BuscarDanfeMovimentoNFe("LOJA", "VN-00000001/a0"), "");
}

// The note's XML is stored byte for byte, accents and the characters a literal would escape
// included, on the row added and on the row rewritten; a company without its row (nothing to lock)
// still gets one row for the movement.
TEST_F(DanfeNfeTest, PendenteGuardaOXmlComoEstaEUmaLinhaSoSemEmpresaCadastrada)
{
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><xProd>Açúcar 'D\\Ávila' "
                       "\"1kg\" &amp; ç</xProd>") +
        QString(QChar(0x20AC)) + QStringLiteral("</NFe>");
    for (const QString& empresa : {QStringLiteral("LOJA"), QStringLiteral("SEMCADASTRO")}) {
        db->exec("delete from danfe");
        emissao.Documento.Empresa = empresa;
        for (const QString& texto : {xml, xml + QStringLiteral("<!-- segunda -->")}) {
            nota(0, {});
            emissao.Componente().NotasFiscais[0].DefinirXML(texto);
            GravarDanfePendenteNFe(emissao);
            EXPECT_EQ(value("select count(*) from danfe"), "1") << empresa.toStdString();
            EXPECT_EQ(value("select hex(xmlx) from danfe"),
                      QString(XmlDaPrimeiraNota(emissao.Componente()).toUtf8().toHex().toUpper()))
                << empresa.toStdString();
            EXPECT_EQ(value("select convert(xmlx using utf8mb4) from danfe"), texto) << empresa.toStdString();
        }
    }
    EXPECT_EQ(value("select count(*) from empresa where descricao='SEMCADASTRO'"), "0");
}

TEST_F(DanfeNfeTest, EstadoAposARespostaPelaFormaDeEmissao)
{
    struct Caso
    {
        int forma;
        int cStat;
        const char* motivo;
        const char* estado; // empty: nothing written
    };
    const Caso casos[] = {
        {teNormal, 100, "Autorizado o uso da NF-e", "Autorizado"},
        {teNormal, 0, "", ""},
        {teSVCRS, 0, "", "SVCRS"},
        {teSVCAN, 100, "Autorizado o uso da NF-e", "SVCAN"},
        {teSVCSP, 0, "", "SVCSP"},
        {teDPEC, 0, "", "DPEC"},
        {teFSDA, 0, "", "FSDA"},
        {teContingencia, 0, "", "Autorizado"},
    };
    for (const Caso& caso : casos) {
        db->exec("delete from danfe");
        emissao.Documento.Partes.FormaEmissaoNFCe = caso.forma;
        nota(caso.cStat, caso.motivo);
        EXPECT_EQ(AtualizarDanfeAutorizadoNFe(emissao), caso.estado) << caso.forma;
        EXPECT_EQ(value("select ifnull(group_concat(autorizacao),'') from danfe"), caso.estado) << caso.forma;
    }
    // The row of the key is brought up to date, never doubled.
    emissao.Documento.Partes.FormaEmissaoNFCe = teNormal;
    nota(100, "Autorizado o uso da NF-e");
    AtualizarDanfeAutorizadoNFe(emissao);
    EXPECT_EQ(linhas(), "NFE|00000456|" + Chave + "-nfe|Autorizado|Homologação|a2");
    // A contingency note without its key yet never takes the row of another note of the company.
    emissao.Documento.Partes.FormaEmissaoNFCe = teSVCRS;
    nota(0, {});
    emissao.Componente().NotasFiscais[0].NFe.infNFe.Id.clear();
    EXPECT_EQ(AtualizarDanfeAutorizadoNFe(emissao), "");
    EXPECT_EQ(linhas(), "NFE|00000456|" + Chave + "-nfe|Autorizado|Homologação|a2");
}

TEST_F(DanfeNfeTest, RestauradoDoBackupPeloUltimoCStat)
{
    QDir().mkpath(PastaSistema + "/nfe/backup");
    struct Caso
    {
        const char* cStat;
        const char* estado;
    };
    const Caso casos[] = {{"100", "Autorizado"}, {"101", "Cancelada"}, {"102", "Inutilizada"},
                          {"110", "Denegada"},   {"150", "Pendente Autorização"}, {"301", "Pendente Autorização"}};
    for (const Caso& caso : casos) {
        db->exec("delete from danfe");
        QFile f(PastaSistema + "/nfe/backup/" + Chave + "-nfe.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString("<nfeProc>\n<tpAmb>2</tpAmb>\n<cStat>105</cStat>\n<cStat>%1</cStat>\n</nfeProc>\n")
                    .arg(caso.cStat)
                    .toUtf8());
        f.close();
        // A name with folders is read from the backup folder only.
        RestaurarDanfeNFeDoBackup("../../" + Chave + "-nfe.xml", "LOJA", "JOAO", "456", "VN-00000001/a0", "a3");
        EXPECT_EQ(linhas(), "NFE|00000456|" + Chave + "-nfe|" + caso.estado + "|Homologação|a3") << caso.cStat;
    }
}

TEST_F(DanfeNfeTest, RespostaENotaGuardadaDeVoltaAoComponente)
{
    EXPECT_EQ(SituacaoRespostaNFe("<retEvento><xEvento>Cancelamento Homologado</xEvento></retEvento>", true),
              "Cancelada");
    EXPECT_EQ(SituacaoRespostaNFe("<protNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>", true),
              "Autorizado");
    EXPECT_TRUE(mensagens->shown.empty());
    // Without any reason nothing is shown; a rejection's reason is told.
    EXPECT_EQ(SituacaoRespostaNFe("<retConsSitNFe/>", true), "0");
    EXPECT_TRUE(mensagens->shown.empty());
    EXPECT_EQ(SituacaoRespostaNFe("<cStat>539</cStat><xMotivo>Rejeicao: Duplicidade</xMotivo>", true), "0");
    ASSERT_EQ(mensagens->shown.size(), 1u);
    EXPECT_EQ(mensagens->shown[0].text, "ANA, Rejeicao: Duplicidade");
    EXPECT_EQ(mensagens->shown[0].title, "Atenção");
    EXPECT_EQ(mensagens->shown[0].colour, Vermelho);
    // Without the user (the background paths) the reason is only logged.
    EXPECT_EQ(SituacaoRespostaNFe("<cStat>539</cStat><xMotivo>Rejeicao: Duplicidade</xMotivo>", false), "0");
    EXPECT_EQ(mensagens->shown.size(), 1u);

    EXPECT_FALSE(CarregarNotaDanfeNFe(emissao, "  "));
    EXPECT_EQ(emissao.Componente().NotasFiscais.Count(), 0);
}

// The key of a stored note: its chNFe, else the digits of its Id="NFe..." (in any case of letters).
TEST_F(DanfeNfeTest, ChaveDoXmlGuardado)
{
    const std::pair<QString, QString> casos[] = {
        {"<nfeProc><NFe><infNFe Id=\"NFe1\"/></NFe><protNFe><infProt><chNFe>" + Chave +
             "</chNFe></infProt></protNFe></nfeProc>",
         Chave},
        {"<NFe><infNFe versao=\"4.00\" Id=\"NFe" + Chave + "\"><ide/></infNFe></NFe>", Chave},
        {"<NFe><infNFe ID=\"nfe" + Chave + "\"/></NFe>", Chave},
        {"<NFe><infNFe><ide/></infNFe></NFe>", ""},
        {"", ""},
    };
    for (const auto& [xml, chave] : casos)
        EXPECT_EQ(ChaveDoXmlNFe(xml), chave) << xml.toStdString();
}

// A query answered with a result: a row stored without its key gets the key of its XML (the row
// the answer is written on, never a second one); the row takes the state answered and the note as
// the component holds it; the loaded movement is dated by the program's clock and marked electronic
// only when it had no emission, and no other movement is touched. A query without a result writes nothing.
TEST_F(DanfeNfeTest, ConsultaCompletaAChaveEGravaOEstadoRespondido)
{
    db->exec("insert into venda (empresa,numero,emissao,tiponota) values "
             "('LOJA','VN-00000001/a0',null,''),('LOJA','VN-00000002/a0',null,'')");
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao) values "
             "('LOJA','VN-00000001/a0','00000456','NFE','','<NFe><infNFe Id=\"NFe" +
             Chave +
             "\"/></NFe>','Pendente Autorização'),"
             "('LOJA','VN-00000002/a0','00000457','NFE','OUTRA-nfe','<NFe/>','Autorizado'),"
             "('LOJA','VN-00000002/a0','00000458','NFE','','<NFe/>','Pendente Autorização')");
    const QString recno = value("select recno from danfe where notafiscal='00000456'");
    EXPECT_EQ(CompletarChaveDanfeNFe(recno), Chave + "-nfe");
    EXPECT_EQ(value("select danfe from danfe where recno=" + recno), Chave + "-nfe");
    EXPECT_EQ(CompletarChaveDanfeNFe(value("select recno from danfe where notafiscal='00000457'")),
              "OUTRA-nfe");
    EXPECT_EQ(CompletarChaveDanfeNFe(value("select recno from danfe where notafiscal='00000458'")), "");
    EXPECT_EQ(value("select count(*) from danfe"), "3");

    emissao.Documento.Tabela = "venda";
    emissao.Documento.Recno = value("select recno from venda where numero='VN-00000001/a0'").toInt();
    nota(101, "Cancelamento de NF-e homologado");
    // The note as the component holds it after the query (its protocol and events).
    emissao.Componente().NotasFiscais[0].DefinirXML("<nfeProc><NFe><infNFe Id=\"NFe" + Chave +
                                                    "\"/></NFe><protNFe/></nfeProc>");
    const QString xml = XmlDaPrimeiraNota(emissao.Componente());
    ASSERT_FALSE(xml.isEmpty());
    RegistrarConsultaNFe(emissao, recno, "0");
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + recno), "Pendente Autorização");
    EXPECT_EQ(value("select count(*) from venda where emissao is not null"), "0");
    // Dated by the program's clock (the server's, here set apart from this machine's).
    const qint64 relogioServidor = QDateTime::currentSecsSinceEpoch() - 7200;
    QvDbGlobal().Rede.execute("set timestamp=" + QString::number(relogioServidor));
    RegistrarConsultaNFe(emissao, recno, "Cancelada");
    QvDbGlobal().Rede.execute("set timestamp=default");
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + recno), "Cancelada");
    EXPECT_EQ(value("select convert(xmlx using utf8mb4) from danfe where recno=" + recno), xml);
    EXPECT_EQ(value("select concat(numero,'|',tiponota) from venda where emissao is not null"),
              "VN-00000001/a0|E");
    EXPECT_EQ(value("select emissao from venda where numero='VN-00000001/a0'"),
              QDateTime::fromSecsSinceEpoch(relogioServidor).toString("yyyy-MM-dd hh:mm:ss"));
    // An emission already there stays.
    db->exec("update venda set emissao='2026-01-02 03:04:05' where numero='VN-00000001/a0'");
    RegistrarConsultaNFe(emissao, recno, "Autorizado");
    EXPECT_EQ(value("select emissao from venda where numero='VN-00000001/a0'"), "2026-01-02 03:04:05");
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + recno), "Autorizado");
    EXPECT_EQ(value("select group_concat(autorizacao order by recno) from danfe where recno<>" + recno),
              "Autorizado,Pendente Autorização");
}
