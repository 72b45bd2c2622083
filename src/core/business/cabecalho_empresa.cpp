// Company data for document headers.
#include "core/business/cabecalho_empresa.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

namespace {

// Accepts a null target, so callers can pass on whatever the caller of CarregarEmpresa left out.
void Escrever(QString* alvo, const QString& texto)
{
    if (alvo)
        *alvo = texto;
}

// Gives both label sets the same four texts, so each way of choosing the header ends in a single
// call and the two layouts cannot differ.
void Linhas(const AlvosCabecalhoEmpresa& a, const QString& nome, const QString& mensagem,
            const QString& dados, const QString& cnpj)
{
    for (QString* alvo : {a.nome, a.nomeQr})
        Escrever(alvo, nome);
    for (QString* alvo : {a.mensagem, a.mensagemQr})
        Escrever(alvo, mensagem);
    for (QString* alvo : {a.dados, a.dadosQr})
        Escrever(alvo, dados);
    for (QString* alvo : {a.cnpj, a.cnpjQr})
        Escrever(alvo, cnpj);
}

// The installation's logo, kept in the global settings row.
QImage LogoInstalacao()
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    // A failed query, a missing row, a missing column and bytes that are not a picture all end in
    // a null image, which is what the callers test for.
    if (!AbrirSql(q, rede, "select logomarca from configgeral limit 0,1") || q.isEmpty())
        return {};
    const Field* campo = q.findField("logomarca");
    return campo ? QImage::fromData(campo->asBytes()) : QImage();
}

} // namespace

// Works in three steps: the company texts of the program-wide state, then the logo, then the
// header lines. The last step reads the query again through `campo`, so `q` has to stay on the
// company's row throughout.
void CarregarEmpresa(const QString& empresa, const AlvosCabecalhoEmpresa& a)
{
    const SettingsStore& s = Settings();
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    if (!AbrirSql(q, rede,
                  "select cnpj,RazaoSocial,Endereco,Bairro,Numero,Telefone,Cep,InscricaoEstadual,Fantasia,"
                  "EmpresaNomeCompleto,VendaMensagem,VendaDados,logomarca from empresa where descricao=" +
                      ColocarAspas(empresa)) ||
        q.isEmpty()) {
        // Leaves before the logo step, so the picture targets and the program-wide logo also stay
        // as they were.
        Linhas(a, s.text("Empresa"), s.text("EnderecoEmpresa1"), s.text("EnderecoEmpresa2"),
               s.text("cnpjempresa"));
        return;
    }

    // A reference to the shared state: these assignments outlast the call and replace the texts of
    // the company loaded before.
    TEstadoVariaveis& v = EstadoVariaveis();
    const auto campo = [&](const char* nome) { return TextoCampo(q, nome); };
    v.EmpresaCnpj = campo("Cnpj");
    v.EmpresaRazaoSocial = campo("RazaoSocial");
    v.EmpresaEndereco = campo("Endereco");
    v.EmpresaBairro = campo("Bairro");
    v.EmpresaNumero = campo("Numero");
    v.EmpresaTelefone = campo("Telefone");
    v.EmpresaCep = campo("Cep");
    v.EmpresaInscricaoEstadual = campo("InscricaoEstadual");
    v.EmpresaFantasia = campo("Fantasia");

    const Field* logoCampo = q.findField("logomarca");
    const QByteArray bytesLogo = logoCampo ? logoCampo->asBytes() : QByteArray();
    if (a.logo || a.logoQr || a.imagemTela) {
        // The installation's logo stands in when the company's column is empty; bytes that are
        // present but do not decode give a null image instead.
        QImage logo = bytesLogo.isEmpty() ? LogoInstalacao() : QImage::fromData(bytesLogo);
        // Without any logo the report keeps its own picture.
        if (!logo.isNull())
            for (QImage* alvo : {a.logo, a.logoQr, a.segundoLogoQr, a.imagemTela})
                if (alvo)
                    *alvo = logo;
    } else {
        QImage logo = bytesLogo.isEmpty() ? LogoInstalacao() : QImage::fromData(bytesLogo);
        // With no picture from the database, the program's own bitmap file is tried; if that fails
        // too, the shared logo becomes a null image.
        if (logo.isNull())
            logo.load(CaminhoSistema("bmp/lg.bmp"));
        v.EmpresaLogo = logo;
    }

    // The first name that is filled in decides the whole set of lines, so message and data come
    // from the same source as the name. With only the legal name, a district "Centro", postcode
    // "123" and telephone "456" give the data line "Centro Cep:123 Tel.:456". The last case still
    // prints the company's own CNPJ, unlike the one for a company not found.
    if (!TirarEspacos(campo("EmpresaNomeCompleto")).isEmpty())
        Linhas(a, campo("EmpresaNomeCompleto"), campo("VendaMensagem"), campo("VendaDados"), campo("Cnpj"));
    else if (!campo("RazaoSocial").isEmpty())
        Linhas(a, campo("RazaoSocial"), campo("Endereco"),
               campo("Bairro") + " Cep:" + campo("Cep") + " Tel.:" + campo("Telefone"), campo("Cnpj"));
    else
        Linhas(a, s.text("Empresa"), s.text("EnderecoEmpresa1"), s.text("EnderecoEmpresa2"), campo("Cnpj"));
}
