#include "fiscal/sat/document/cfe.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "fiscal/sat/document/texto_sat.h"

#include <QFile>

namespace cfe {

TCFe::TCFe()
{
    Clear();
}

void TCFe::Clear()
{
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFe::ClearSessao()
{
    xml_.clear();
    NomeArquivo.clear();
    ide.cNF = 0;
    ide.nCFe = 0;
    ide.Emissao.Clear();
    ide.cDV = 0;
    ide.assinaturaQRCODE.clear();
    dest.Clear();
    entrega.Clear();
    det.Clear();
    total.Clear();
    pgto.Clear();
    infAdic.Clear();
    obsFisco.Clear();
    Signature.Clear();
}

QString TCFe::AsXMLString()
{
    if (xml_.isEmpty())
        GerarXML(false);
    return xml_;
}

QString TCFe::GerarXML(bool ApenasDadosEntrada)
{
    TCFeW w(*this);
    w.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = IdentarXML;
    w.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    w.Opcoes.AjustarTagNro = AjustarTagNro;
    w.GerarXML(ApenasDadosEntrada);
    xml_ = ComDeclaracaoUTF8(w.Gerador.ArquivoFormatoXML);
    return xml_;
}

void TCFe::SetXMLString(const QString& xml)
{
    TCFeR r(*this);
    r.Leitor.Arquivo = DeclaraUTF8(xml) ? RetirarDeclaracaoXml(xml) : xml;
    r.LerXml();
    xml_ = xml;
}

bool TCFe::SaveToFile(const QString& arquivo)
{
    GravarTextoXml(arquivo, AsXMLString());
    NomeArquivo = arquivo;
    return true;
}

} // namespace cfe
