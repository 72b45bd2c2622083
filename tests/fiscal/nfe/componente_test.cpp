// The NF-e component without the authority: its settings, folders, note list, files and the
// checks it makes before anything is sent.
#include "notas_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_teste.h"
#include "support/qt_printers.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/webservices/web_services.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so settings, notes and files left by one test
// never reach the next.
class Componente : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarComponente(nfe, pasta); }
    // Declared before the component so that it is destroyed after it: the folder is removed only
    // once nothing in nfe can still use it.
    QTemporaryDir pasta;
    TZEDiNFe nfe;
};

TEST_F(Componente, ConfiguracoesDoModeloEDoCSC)
{
    // Settings saved without a CSC identifier read back without one.
    {
        // This case has its own file and its own components, so no identifier set on the fixture's
        // component can get into it.
        IniFile vazio(pasta.filePath("sem-csc.ini"));
        TZEDiNFe semCsc;
        semCsc.Configuracoes().GravarIni(vazio);
        TZEDiNFe lido;
        lido.Configuracoes().LerIni(vazio);
        EXPECT_EQ(lido.Configuracoes().Geral().IdCSC(), "");
    }
    TGeralConfNFe& g = nfe.Configuracoes().Geral();
    g.setIdCSC("12");
    // The identifier is kept as six digits with zeros in front, so "12" becomes "000012". Text
    // that is no number becomes "000000", which is not the same as the empty value of an
    // identifier that was not set.
    EXPECT_EQ(g.IdCSC(), "000012");
    g.setIdCSC("abc");
    EXPECT_EQ(g.IdCSC(), "000000");
    g.setModeloDF(nfe::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), "NFCe");
    g.setCSC("  SEGREDO-DO-CSC  ");
    EXPECT_EQ(g.CSC(), "SEGREDO-DO-CSC");

    // The security code is written encrypted and read back; an older file with it in plain text still reads.
    IniFile ini(pasta.filePath("nfe.ini"));
    nfe.Configuracoes().GravarIni(ini);
    // The whole text of the file is searched, not just the CSC key, so the code may not turn up in
    // plain form under another key either.
    EXPECT_FALSE(ini.Texto().contains("SEGREDO-DO-CSC"));
    EXPECT_TRUE(ini.LerTexto("NFe", "CSC").startsWith("enc:"));
    TZEDiNFe outro;
    outro.Configuracoes().LerIni(ini);
    EXPECT_EQ(outro.Configuracoes().Geral().CSC(), "SEGREDO-DO-CSC");
    EXPECT_EQ(outro.Configuracoes().Geral().ModeloDF(), nfe::moNFCe);
    // The zeros left by "abc" above are a stored value and come back as such; only an identifier
    // that was not set reads back empty.
    EXPECT_EQ(outro.Configuracoes().Geral().IdCSC(), "000000");
    // Without the "enc:" prefix the value is taken as it stands. Reading into the same component
    // also shows that a second LerIni replaces the code loaded by the first.
    ini.GravarTexto("NFe", "CSC", "TEXTO-ANTIGO");
    outro.Configuracoes().LerIni(ini);
    EXPECT_EQ(outro.Configuracoes().Geral().CSC(), "TEXTO-ANTIGO");
}

// Every NF-e setting under its own key of section "NFe", read back as it was written.
TEST_F(Componente, ConfiguracoesDaNFeIdaEVolta)
{
    TGeralConfNFe& g = nfe.Configuracoes().Geral();
    g.VersaoDF = nfe::ve310;
    g.AtualizarXMLCancelado = true;
    g.VersaoQRCode = nfe::veqr300;
    g.CamposFatObrigatorios = false;
    // The two tag settings get different values, and so do the four paths below, so a mix-up
    // between two keys would show when they are read back.
    g.ForcarGerarTagRejeicao938 = nfe::fgtSomenteHomologacao;
    g.ForcarGerarTagRejeicao906 = nfe::fgtSempre;
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    a.EmissaoPathNFe = a.SalvarEvento = a.SalvarApenasNFeProcessadas = a.NormatizarMunicipios = true;
    a.PathNFe = "/n";
    a.PathInu = "/i";
    a.PathEvento = "/e";
    a.PathArquivoMunicipios = "/m.txt";
    IniFile ini(pasta.filePath("todas.ini"));
    nfe.Configuracoes().GravarIni(ini);
    // Writing and reading back would also succeed if both sides used the same wrong key, so the
    // key names are checked on their own. They are what settings files already on disk depend on.
    for (const char* chave :
         {"ModeloDF", "VersaoDF", "AtualizarXMLCancelado", "IdCSC", "CSC", "VersaoQRCode",
          "CamposFatObrigatorios", "TagNT2018005", "ForcarGerarTagRejeicao906", "EmissaoPathNFe",
          "SalvarEvento", "SalvarApenasNFeProcessadas", "NormatizarMunicipios", "PathNFe", "PathInu",
          "PathEvento", "PathArquivoMunicipios"})
        EXPECT_TRUE(ini.ChaveExiste("NFe", chave)) << chave;
    // ForcarGerarTagRejeicao938 is the setting stored under TagNT2018005, as the number of its
    // enum value. The fallback of -1 is what a missing key would give.
    EXPECT_EQ(ini.LerInteiro("NFe", "TagNT2018005", -1), int(nfe::fgtSomenteHomologacao));

    // A second component does the reading, so the values compared below can come only from the
    // file and not from what was set above.
    TZEDiNFe lido;
    lido.Configuracoes().LerIni(ini);
    const TGeralConfNFe& lg = lido.Configuracoes().Geral();
    EXPECT_EQ(lg.VersaoDF, nfe::ve310);
    EXPECT_TRUE(lg.AtualizarXMLCancelado);
    EXPECT_EQ(lg.VersaoQRCode, nfe::veqr300);
    EXPECT_FALSE(lg.CamposFatObrigatorios);
    EXPECT_EQ(lg.ForcarGerarTagRejeicao938, nfe::fgtSomenteHomologacao);
    EXPECT_EQ(lg.ForcarGerarTagRejeicao906, nfe::fgtSempre);
    const TArquivosConfNFe& la = lido.Configuracoes().Arquivos();
    EXPECT_TRUE(la.EmissaoPathNFe && la.SalvarEvento && la.SalvarApenasNFeProcessadas &&
                la.NormatizarMunicipios);
    EXPECT_EQ(la.PathNFe, "/n");
    EXPECT_EQ(la.PathInu, "/i");
    EXPECT_EQ(la.PathEvento, "/e");
    EXPECT_EQ(la.PathArquivoMunicipios, "/m.txt");
}

// The date part of a note's folder is its emission date when the settings ask for it; a note
// signed while only processed notes are saved is not written.
TEST_F(Componente, PastaPelaEmissaoESalvarSoProcessadas)
{
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    a.PathNFe = pasta.filePath("notas");
    a.setSepararPorMes(true);
    a.EmissaoPathNFe = true;
    NotaFiscal& n = AdicionarVenda(nfe, 20);
    // July 2019 is long past, so the folder "201907" cannot be mistaken for the current month,
    // which the next check expects once EmissaoPathNFe is off.
    n.NFe.Ide.dEmi = nfe::DataHora{2019, 7, 15, 10, 0, 0}.comOffset(-180);
    EXPECT_TRUE(n.PastaPadrao().endsWith("/201907/")) << n.PastaPadrao().toStdString();
    a.EmissaoPathNFe = false;
    EXPECT_TRUE(n.PastaPadrao().endsWith(QDate::currentDate().toString("yyyyMM") + "/"))
        << n.PastaPadrao().toStdString();

    a.SalvarApenasNFeProcessadas = true;
    n.NFe.Ide.dEmi = nfe::DataHora{2025, 3, 10, 10, 20, 30}.comOffset(-180);
    n.Assinar();
    EXPECT_TRUE(n.ArquivoDaNota.isEmpty()) << n.ArquivoDaNota.toStdString();
    // The Files filter leaves subfolders out of the count, so the folder itself may exist; what
    // must not be there is a written note.
    EXPECT_TRUE(QDir(n.PastaPadrao()).isEmpty(QDir::Files));
}

TEST_F(Componente, EscolhaDoServicoEArquivosDeSchema)
{
    struct Caso
    {
        nfe::TpcnVersaoDF versao;
        nfe::TpcnModeloDF modelo;
        int uf;
        bool autorizacao;
    };
    // The first two rows differ only in the state: for NFC-e in version 3.10, 13 gives false and
    // 35 gives true. The first and last rows differ only in the version: with 4.00, state 13 gives
    // true as well. Version 3.00 gives false.
    for (const Caso& c : {Caso{nfe::ve310, nfe::moNFCe, 13, false}, Caso{nfe::ve310, nfe::moNFCe, 35, true},
                          Caso{nfe::ve300, nfe::moNFe, 35, false}, Caso{nfe::ve400, nfe::moNFe, 13, true},
                          Caso{nfe::ve400, nfe::moNFCe, 13, true}})
        EXPECT_EQ(TZEDiNFe::UsaAutorizacao(c.versao, c.modelo, c.uf), c.autorizacao)
            << c.versao << c.modelo << c.uf;
    // Version 0 matches no schema and the answer is an empty text, not an exception, so a caller
    // has to test for it. Version 1 appears in the file name with two decimals, as "v1.00".
    EXPECT_EQ(nfe.ArquivoSchemaEvento(nfe::schcancNFe, 0), "");
    EXPECT_TRUE(nfe.ArquivoSchemaEvento(nfe::schcancNFe, 1).endsWith("/e110111_v1.00.xsd"));
    EXPECT_TRUE(nfe.ArquivoSchemaEvento(nfe::schEnvEPEC, 1).endsWith("/e110140NFe_v1.00.xsd"));
    EXPECT_TRUE(nfe.ArquivoSchema(nfe::loNfeAutorizacao, 4.0).endsWith("/nfe_v4.00.xsd"));
    // Only the lower versions there are: the highest of them.
    EXPECT_TRUE(nfe.ArquivoSchema(nfe::loNfeStatusServico, 4.5).endsWith("/consStatServ_v4.00.xsd"));
    EXPECT_EQ(nfe.ArquivoSchema(nfe::loAdministrarCSCNFCe, 1.0), "");
    // The model of a key, or the settings' model without one.
    TNFeWebService& ws = nfe.WebServices().StatusServico;
    // The model is the 21st and 22nd characters of the key, after the state (2), the year and
    // month (4) and the CNPJ (14): here 35, 2503, 11222333000181 and then 65. A key of blanks
    // counts as no key.
    EXPECT_EQ(ws.ModeloDFDaChave("35250311222333000181650010000015201123456787"), nfe::moNFCe);
    EXPECT_EQ(ws.ModeloDFDaChave("  "), nfe::moNFe);
}

// The shipped table answers every state in both environments, through its redirections.
TEST_F(Componente, TabelaDeServicosDistribuidaCobreTodosOsEstados)
{
    // This component is not passed through ConfigurarComponente, so its service table is the one
    // it picks by default.
    TZEDiNFe padrao;
    EXPECT_TRUE(
        padrao.Configuracoes().Arquivos().IniServicos().endsWith("/schemas/servicos/ZEDiNFeServicos.ini"))
        << padrao.Configuracoes().Arquivos().IniServicos().toStdString();
    const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (TpcnTipoAmbiente amb : {taProducao, taHomologacao}) {
        for (const QString& uf : ufs) {
            for (const char* modelo : {"NFe", "NFCe"})
                for (const char* servico : {"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao",
                                            "NfeConsultaProtocolo", "NfeInutilizacao"})
                    EXPECT_TRUE(padrao.LerURLDeParams(modelo, uf, amb, servico, 4.0).startsWith("https://"))
                        << modelo << " " << uf.toStdString() << " " << servico;
            EXPECT_TRUE(padrao.LerURLDeParams("NFe", uf, amb, "RecepcaoEvento", 4.0).startsWith("https://"));
            // The version asked for is that of the service and not of the note's layout: 2.0 for
            // the QR Code and the consultation address, 4.0 for the web services.
            EXPECT_FALSE(padrao.LerURLDeParams("NFCe", uf, amb, "URL-QRCode", 2.0).isEmpty())
                << uf.toStdString();
            EXPECT_FALSE(padrao.LerURLDeParams("NFCe", uf, amb, "URL-ConsultaNFCe", 2.0).isEmpty());
        }
        // The contingency authorities, and the national environment "AN" below, are looked up as
        // if they were states, through the same state argument.
        for (const char* uf : {"SVC-AN", "SVC-RS"})
            EXPECT_TRUE(padrao.LerURLDeParams("NFe", uf, amb, "NfeAutorizacao", 4.0).startsWith("https://"));
        EXPECT_TRUE(
            padrao.LerURLDeParams("NFe", "AN", amb, "NFeDistribuicaoDFe", 4.0).startsWith("https://"));
        EXPECT_TRUE(padrao.LerURLDeParams("NFCe", "SP", amb, "EventoEPEC", 4.0).startsWith("https://"));
    }
}

TEST_F(Componente, PastasPorModelo)
{
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    a.SepararPorModelo = true;
    a.AdicionarLiteral = true;
    // With no date, name or document given, only the model adds a level to the folder: 65 gives
    // "NFCe" and 55 gives "NFe".
    EXPECT_TRUE(a.PastaNFe({}, {}, {}, 65).endsWith("/docs/NFCe"))
        << a.PastaNFe({}, {}, {}, 65).toStdString();
    // The list of folder levels is emptied so that the next call starts without entries, whatever
    // the call before left in it.
    a.OrdenacaoPath.clear();
    EXPECT_TRUE(a.PastaNFe({}, {}, {}, 55).endsWith("/docs/NFe"));
    a.OrdenacaoPath.clear();
    a.PathEvento = pasta.filePath("eventos");
    // The folder returned has to exist on disk already, so a caller can write an event into it
    // without creating it first.
    EXPECT_TRUE(QDir(a.PastaEvento(evCancelamento, {}, {}, {})).exists());
}

TEST_F(Componente, DadosDeContingenciaDoDANFE)
{
    nfe::TNFe n;
    exemplo::VendaRegimeNormalComST(n);
    n.Ide.tpEmis = teFSDA;
    // State of the recipient, emission type, recipient, total in cents, ICMS and ST present, day.
    const QString esperado = "35"
                             "5"
                             "11444777000161"
                             "00000000050664"
                             "1"
                             "1"
                             "10";
    // The pieces add up to 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 digits, and the check digit comes last
    // as the 36th. The total of 506.64 is written in cents, filled with zeros up to 14 digits.
    const QString dados = nfe.DadosContingenciaDANFE(n);
    EXPECT_EQ(dados.left(35), esperado);
    int soma = 0;
    // Modulo 11 weights run from 2 to 9 starting at the rightmost digit and then begin again; 35
    // digits take four full rounds and 4, 3, 2 at the left end.
    const QString pesos = "43298765432987654329876543298765432";
    for (int i = 0; i < 35; ++i)
        soma += esperado[i].digitValue() * pesos[i].digitValue();
    // For this note the weighted sum is 365 and 365 % 11 is 2, so the digit is 11 - 2 = 9.
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    const int resto = soma % 11;
    EXPECT_EQ(dados.mid(35), QString::number(resto <= 1 ? 0 : 11 - resto));
    // A recipient abroad has state 99, and fourteen zeros stand where the CNPJ would be, although
    // the note still carries one. The normal emission type is written as 0.
    n.Dest.EnderDest.UF = "EX";
    n.Ide.tpEmis = teNormal;
    EXPECT_TRUE(nfe.DadosContingenciaDANFE(n).startsWith("990" + QString(14, '0')));
}

TEST_F(Componente, ListaLeDocumentosDeUmTexto)
{
    NotaFiscal& a = AdicionarVenda(nfe, 11);
    a.GerarXML();
    // The text is copied because the Clear() below drops the note from the list; the reference to
    // the note must not be used after that.
    const QString primeira = a.XMLDaNota();
    // An XML declaration may stand only at the very start of a document, so it is taken off before
    // the note is placed inside nfeProc.
    const QString processada =
        "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
        RetirarDeclaracaoXml(primeira) +
        "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat><nProt>135000000000001</nProt>"
        "</infProt></protNFe></nfeProc>";
    nfe.NotasFiscais.Clear();
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromString("\xEF\xBB\xBF" + processada + "\r\n" + processada, false));
    ASSERT_EQ(nfe.NotasFiscais.Count(), 2);
    // Each document is cut out with its whole nfeProc envelope, not just the NFe inside it, so the
    // protocol is kept and its cStat of 100 becomes the note's status.
    for (const auto& n : nfe.NotasFiscais) {
        EXPECT_TRUE(n->XMLDaNota().endsWith("</nfeProc>"));
        EXPECT_EQ(n->CodigoStatus(), 100);
    }
    // No note in the text: nothing added, and the answer says whether the list holds any.
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromString("<outro/>"));
    nfe.NotasFiscais.Clear();
    EXPECT_FALSE(nfe.NotasFiscais.LoadFromString("<outro/>"));

    // A file without a declaration loads as UTF-8 and the notes keep its name.
    QFile f(pasta.filePath("sem-declaracao.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RetirarDeclaracaoXml(primeira).toUtf8());
    f.close();
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromFile(f.fileName()));
    EXPECT_EQ(nfe.NotasFiscais[0].ArquivoDaNota, f.fileName());
    // The file holds the name with "&amp;amp;"; the field holds it with the plain character.
    EXPECT_EQ(nfe.NotasFiscais[0].NFe.Emit.xNome, "Drogaria Sao Joao & Filhos Ltda");
    // A file is read in the encoding its declaration names: with or without the byte-order mark,
    // or in Latin-1, the names keep their letters.
    const QString corpo = RetirarDeclaracaoXml(primeira).replace("Drogaria Sao Joao &amp; Filhos Ltda",
                                                                 "Drogaria São João Ltda");
    // The replacement does nothing, and says nothing, if the sample's name ever changes. This
    // stops the test then, instead of letting the encoding cases run without a single accented
    // letter.
    ASSERT_TRUE(corpo.contains("João"));
    // Each entry holds the raw bytes of a file, because the encoding is the thing under test. In
    // Latin-1 and in Windows-1252 alike "ã" is the single byte E3, which is why toLatin1() serves
    // for both; in UTF-8 it takes two bytes.
    const struct
    {
        const char* nome;
        QByteArray bytes;
    } arquivos[] = {
        {"utf8-com-bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo.toUtf8()},
        {"utf8-bom-sem-declaracao.xml", "\xEF\xBB\xBF" + corpo.toUtf8()},
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toLatin1()},
        {"windows1252.xml", "<?xml version='1.0' encoding='windows-1252'?>" + corpo.toLatin1()},
    };
    for (const auto& a : arquivos) {
        QFile arquivo(pasta.filePath(a.nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(a.bytes);
        arquivo.close();
        // Loading adds to the list, so it is emptied for each file to keep the note just read at
        // index 0.
        nfe.NotasFiscais.Clear();
        EXPECT_TRUE(nfe.NotasFiscais.LoadFromFile(arquivo.fileName())) << a.nome;
        ASSERT_EQ(nfe.NotasFiscais.Count(), 1) << a.nome;
        EXPECT_EQ(nfe.NotasFiscais[0].NFe.Emit.xNome, "Drogaria São João Ltda") << a.nome;
        // Whatever the file declared, the text kept in memory declares UTF-8. Keeping the old
        // declaration would make it false once the text is written out as UTF-8.
        EXPECT_TRUE(nfe.NotasFiscais[0].XMLDaNota().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
            << a.nome;
    }
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.LoadFromFile(f.fileName());
    QBuffer buffer;
    buffer.setData(primeira.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    // The stream is handed over away from its start. The note can load only if the loader goes
    // back to the beginning, and the count of 2 shows that it joined the one loaded from the file.
    buffer.seek(5);
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromStream(buffer));
    EXPECT_EQ(nfe.NotasFiscais.Count(), 2);
}

TEST_F(Componente, NomesDosArquivosDaNota)
{
    NotaFiscal& n = AdicionarVenda(nfe, 12);
    // The key is made here; the default file name is built from it, so this has to come before the
    // checks on names.
    n.GerarXML();
    const QString chave = n.ChaveNumerica();
    // A name with a folder wins over the folder argument, a bare name goes to the default folder,
    // and without a name the file is called after the key, with "-nfe.xml" at the end.
    EXPECT_EQ(n.NomeArquivoCompleto("/outra/pasta/nota.xml", "/ignorada"), "/outra/pasta/nota.xml");
    EXPECT_EQ(n.NomeArquivoCompleto("nota.xml", {}), n.PastaPadrao() + "nota.xml");
    EXPECT_EQ(n.NomeArquivoCompleto({}, "/dada"), "/dada/" + chave + "-nfe.xml");
    // A note whose key changes follows it in the same folder.
    ASSERT_TRUE(n.GravarXML({}, pasta.filePath("salvas")));
    EXPECT_EQ(n.ArquivoDaNota, pasta.filePath("salvas/" + chave + "-nfe.xml"));
    // The number is part of the key, so generating again gives a new key and with it a new file
    // name. The folder given to GravarXML is kept rather than the one from the settings.
    n.NFe.Ide.nNF = 13;
    n.GerarXML();
    EXPECT_EQ(n.ArquivoDaNota, pasta.filePath("salvas/" + n.ChaveNumerica() + "-nfe.xml"));
    EXPECT_TRUE(n.ChaveConfereComCampos());
    // The key is compared with the fields as they are now. The series changed without generating
    // the note again, so the two no longer agree.
    n.NFe.Ide.serie = 2;
    EXPECT_FALSE(n.ChaveConfereComCampos());
    // An issuer with an alphanumeric CNPJ: its letters are part of the key and of the file's name.
    n.NFe.Ide.serie = 1;
    n.NFe.Emit.CNPJCPF = "12ABC34501DE35";
    n.GerarXML();
    EXPECT_EQ(n.ChaveNumerica().size(), 44);
    // The CNPJ starts at index 6, after two digits of state and four of year and month, and takes
    // 14 characters.
    EXPECT_EQ(n.ChaveNumerica().mid(6, 14), "12ABC34501DE35") << n.ChaveNumerica().toStdString();
    EXPECT_TRUE(n.ChaveConfereComCampos());
    EXPECT_EQ(n.ArquivoDaNota, pasta.filePath("salvas/" + n.ChaveNumerica() + "-nfe.xml"));
    // The signature, by that company's own certificate, points at that Id, letters and all.
    UsarCertificado(nfe, CertificadosTeste::Obter().alfanumericoPfx);
    n.Assinar();
    EXPECT_TRUE(n.XMLAssinadoDaNota().contains("URI=\"#NFe" + n.ChaveNumerica() + "\""));

    // This note was never generated and so has no Id to name a file after. FAIL() is reached only
    // if nothing is thrown, and it returns from the test.
    NotaFiscal& semChave = nfe.NotasFiscais.Add();
    try {
        semChave.NomeArquivoPadrao();
        FAIL();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "ID Inválido. Impossível Salvar XML");
    }
}

TEST_F(Componente, AssinaturaEValidacaoDaNota)
{
    NotaFiscal& n = AdicionarVenda(nfe, 14);
    // Asking for the signed text signs the note.
    const QString assinada = n.ObterXMLAssinado();
    EXPECT_TRUE(assinada.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"));
    QString saida;
    // The xmlsec1 check does not rely on the component's own code to confirm the signature; 0
    // means it verified, and the tool's output is shown when it does not.
    EXPECT_EQ(VerificarComXmlsec1(assinada, "infNFe", &saida), 0) << saida.toStdString();
    EXPECT_NO_THROW(n.Validar());
    // Signing also fills the signature fields of the note object, not only its text.
    EXPECT_FALSE(n.NFe.Signature.DigestValue.empty());
    // The signed note was saved where the settings say.
    EXPECT_TRUE(QFile::exists(n.ArquivoDaNota)) << n.ArquivoDaNota.toStdString();

    // A note of another company's CNPJ is not signed with this certificate.
    NotaFiscal& outra = AdicionarVenda(nfe, 15);
    outra.NFe.Emit.CNPJCPF = "11444777000161";
    try {
        outra.Assinar();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    }

    NotaFiscal& semNota = nfe.NotasFiscais.Add();
    // The number is set by hand because the message names the note by it; the XML given next has
    // none to offer.
    semNota.NFe.Ide.nNF = 77;
    semNota.DefinirXML("<outro/>");
    try {
        semNota.Validar();
        FAIL();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Falha na validação dos dados da nota: 77\r\n\r\nNFe não encontrada no XML");
    }
    // With the setting off the message keeps its first line and one line break, and the reason is
    // left out.
    nfe.Configuracoes().Geral().ExibirErroSchema = false;
    try {
        semNota.Validar();
        FAIL();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Falha na validação dos dados da nota: 77\r\n");
    }

    // A note the schema refuses, checked from its text after being read back.
    NotaFiscal& invalida = AdicionarVenda(nfe, 16);
    invalida.NFe.Emit.xNome.clear();
    invalida.Assinar();
    // Reading the signed text back makes that text the source of the note being checked, rather
    // than the fields edited above.
    invalida.LerXML(invalida.XMLAssinadoDaNota());
    EXPECT_THROW(invalida.Validar(), EZEDiNFeException);
    // The full error is kept on the note even though ExibirErroSchema is still off from the case
    // before, so the detail can be found without being in the message.
    EXPECT_TRUE(invalida.ErroDeSchemaCompleto.contains("xNome"))
        << invalida.ErroDeSchemaCompleto.toStdString();
}

// Signing generates the note again: a note whose key changed since it was saved is signed into a
// file of its new key in the same folder, and the file of the old key keeps the old note.
TEST_F(Componente, AssinaturaSegueANovaChave)
{
    for (int modelo : {55, 65}) {
        // Adds the model to the message of any failure inside the loop, since both rounds run the
        // same checks.
        SCOPED_TRACE(modelo);
        // The second round needs the component set up for NFC-e, and a service table of the test's
        // own in place of the one the setup chose.
        if (modelo == 65) {
            ConfigurarComponente(nfe, pasta, nullptr, nfe::moNFCe);
            nfe.Configuracoes().Arquivos().setIniServicos(
                QDir(NFE_TEST_DIR).filePath("support/servicos_autoridade.ini"));
        }
        NotaFiscal& n = modelo == 65 ? AdicionarNFCe(nfe, 18) : AdicionarVenda(nfe, 18);
        const QString salvas = pasta.filePath(QStringLiteral("salvas%1").arg(modelo));
        ASSERT_TRUE(n.GravarXML({}, salvas));
        const QString antigo = n.ArquivoDaNota;
        n.NFe.Ide.nNF = 19;
        n.Assinar();
        // The new file goes to the folder passed to GravarXML, which shows that Assinar follows
        // the earlier file and not the settings.
        EXPECT_EQ(n.ArquivoDaNota, salvas + "/" + n.ChaveNumerica() + "-nfe.xml");
        EXPECT_NE(n.ArquivoDaNota, antigo);
        QFile novo(n.ArquivoDaNota);
        ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
        // Both files are opened to see that the old one was neither renamed nor overwritten:
        // number 19 is in the new file and 18 is still in the old.
        EXPECT_TRUE(novo.readAll().contains("<nNF>19</nNF>"));
        QFile velho(antigo);
        ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
        EXPECT_TRUE(velho.readAll().contains("<nNF>18</nNF>"));
    }
}

TEST_F(Componente, NFCeAntigaTemQRCodeSemEnderecoDeConsulta)
{
    ConfigurarComponente(nfe, pasta, nullptr, nfe::moNFCe);
    nfe.Configuracoes().Arquivos().setIniServicos(
        QDir(NFE_TEST_DIR).filePath("support/servicos_autoridade.ini"));
    NotaFiscal& n = AdicionarNFCe(nfe, 17);
    // The version of the note decides the form of the QR Code: 3.10 gives one with nVersao=100.
    // The address is emptied first, so finding it empty afterwards means that signing did not fill
    // it.
    n.NFe.infNFe.versao = 3.10;
    n.NFe.infNFeSupl.urlChave.clear();
    n.Assinar();
    EXPECT_TRUE(QString::fromStdString(n.NFe.infNFeSupl.qrCode).contains("&nVersao=100&"));
    EXPECT_TRUE(n.NFe.infNFeSupl.urlChave.empty());
}

TEST_F(Componente, OperacoesDeLoteRecusadasAntesDeEnviar)
{
    // Runs an operation and returns the message of its exception, or an empty text if it threw
    // nothing, so an operation that wrongly succeeds fails the comparison.
    const auto falha = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EZEDiDFeException& e) {
            return e.Mensagem();
        }
        return QString();
    };
    QStringList log;
    // The handler refers to the local log, while nfe outlives the test body; it is replaced
    // further down, before the list goes away.
    nfe.OnGerarLog = [&](const QString& l, bool&) { log << l; };
    EXPECT_EQ(falha([&] { nfe.Enviar(1); }), "ERRO: Nenhuma NF-e adicionada ao Lote");
    // The log puts its own "ERRO: " in front of a message that already begins with it, so the word
    // appears twice.
    EXPECT_EQ(log.last(), "ERRO: ERRO: Nenhuma NF-e adicionada ao Lote");
    // One note above the limit of 50. The notes are blank, so the count has to be checked before
    // anything in them is.
    for (int i = 0; i < 51; ++i)
        nfe.NotasFiscais.Add();
    EXPECT_EQ(falha([&] { nfe.Enviar(1); }),
              "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
    EXPECT_EQ(falha([&] { nfe.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
    for (int i = 0; i < 21; ++i)
        nfe.EventoNFe.Evento.New();
    EXPECT_EQ(falha([&] { nfe.EnviarEvento(1); }),
              "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
    nfe.NotasFiscais.Clear();
    EXPECT_EQ(falha([&] { nfe.Consultar(); }), "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");

    // An event whose key matches no loaded note.
    AdicionarVenda(nfe, 18).GerarXML();
    // The 21 events from above have to go first, or the limit of 20 would refuse the batch before
    // the key is looked up.
    nfe.EventoNFe.Evento.Clear();
    nfe.EventoNFe.Evento.New().InfEvento.chNFe = "35250311222333000181550010000000991000000000";
    EXPECT_EQ(falha([&] { nfe.EnviarEvento(1); }),
              "Não existe NFe com a chave [35250311222333000181550010000000991000000000] carregada");
    // A log handler that takes the failure lets the operation go on.
    nfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    // ... but an event with no note of its key is not sent.
    EXPECT_FALSE(nfe.EnviarEvento(1));
    nfe.NotasFiscais.Clear();
    // ... and a query with nothing to ask goes no further: no success.
    EXPECT_FALSE(nfe.Consultar());

    // The handler that accepts failures is still in place, yet the exception gets out: a note's
    // own printing error is not left to that handler.
    NotaFiscal& n = AdicionarVenda(nfe, 19);
    try {
        n.Imprimir();
        FAIL();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Componente DANFe não associado.");
    }
}

// A printout that only notes what it was asked to print.
class DANFEContado : public TZEDiDFeDANFeReport
{
public:
    // The component takes the print type from here: a note added while this printout is linked
    // starts with it in tpImp.
    TpcnTipoImpressao TipoDANFE() const override { return tiPaisagem; }
    // Only the pointer is kept, so it can be compared with a note's address while that note is in
    // the list. A null pointer stands for a request to print the whole list.
    void ImprimirDANFE(const nfe::TNFe* nota) override { impressas.push_back(nota); }
    std::vector<const nfe::TNFe*> impressas;
};

TEST_F(Componente, VinculoComOImpresso)
{
    {
        DANFEContado danfe;
        // Linking sets both sides: the component knows its printout and the printout knows its
        // component.
        nfe.setDANFE(&danfe);
        EXPECT_EQ(danfe.Componente(), &nfe);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        EXPECT_EQ(n.NFe.Ide.tpImp, tiPaisagem);
        n.Imprimir();
        nfe.NotasFiscais.Imprimir();
        // Printing one note passes the address of that note's own data, not a copy; printing the
        // list makes a single call with null instead of one call per note.
        EXPECT_EQ(danfe.impressas, (std::vector<const nfe::TNFe*>{&n.NFe, nullptr}));
        // A printout serves one component at a time, so linking it to a second one clears the link
        // of the first. Being declared later, this component is destroyed before the printout it
        // is linked to.
        TZEDiNFe outro;
        outro.setDANFE(&danfe);
        EXPECT_EQ(nfe.DANFE(), nullptr);
        EXPECT_EQ(danfe.Componente(), &outro);
    }
    // A printout gone away leaves no dangling link.
    EXPECT_EQ(nfe.DANFE(), nullptr);
}

} // namespace
