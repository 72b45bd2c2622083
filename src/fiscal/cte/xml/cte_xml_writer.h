#pragma once

// Writes one TCTe as the XML of a CT-e, CT-e OS, GTV-e or simplified CT-e of layout 2.00, 3.00 or
// 4.00. Every element goes through the common layer's field rule (exact decimals rounded to the
// places of their field); a broken rule becomes an alert and never stops the writing. The groups
// are described once (grupos_cte.h) and written by walking those descriptions.

#include "fiscal/cte/model/cte.h"
#include "fiscal/dfe/xml_campos.h"

#include <string>

namespace cte {

using dfe::TpcnTipoCampo;
using enum dfe::TpcnTipoCampo;

struct TCTeXmlWriterOptions : dfe::TZEDiXmlWriterOptions
{
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
};

class TCTeXmlWriter : public dfe::XmlCampos
{
public:
    explicit TCTeXmlWriter(TCTe& cte);

    TCTe& CTe;
    TCTeXmlWriterOptions Opcoes;
    int IdCSRT = 0;
    std::string CSRT;

    // The layout version and document kind of the current run, taken from the model at its start.
    TVersaoCTe VersaoDF = ve400;
    TModeloCTe ModeloDF = moCTe;
    // The 44 characters of the run's access key.
    std::string Chave;

    // Builds the document from the model and fills the alert list; true when the document was
    // built (the alerts say what the caller must still mend). It writes back into the model the
    // key's Id, check digit and code, the countries left at 0 (Brazil) and the signature's URI.
    bool GerarXml();

    // --- used by the group descriptions ---
    bool Versao(TVersaoCTe v) const { return VersaoDF == v; }
    bool DesdeVersao3() const { return VersaoDF != ve200; }
    bool Modelo(TModeloCTe m) const { return ModeloDF == m; }
    // The kind of the apportioned quantities: three places in layout 4.00, two before.
    TpcnTipoCampo TipoQtdRat() const { return VersaoDF == ve400 ? tcDe3 : tcDe2; }
    // yyyy-mm-ddThh:nn:ss and the offset of the state of ide.cUF at that moment (or the offset the
    // value was read with).
    std::string ComFuso(const DataHora& d) const;
    // "Número de ocorrências maior que o máximo permitido - Máximo <mostrado>" when `quantos`
    // passes `maximo`.
    void Limite(std::size_t quantos, std::size_t maximo, const char* mostrado, const char* id,
                const char* tag, const char* descricao);
    // The municipality and state written for an address: a foreign party's become 9999999,
    // "EXTERIOR" and "EX"; with NormatizarMunicipios the IBGE table completes a missing code or name.
    struct Local
    {
        int cMun = 0;
        std::string xMun, UF;
    };
    Local AjustarMunicipioUF(int cMun, const std::string& xMun, const std::string& uf, int cPais) const;
    // The IE element: "ISENTO" as written and required, else the digits and optional; with
    // ValidarInscricoes an IE the state refuses raises "Conteúdo inválido".
    xmlNode* GerarIE(const std::string& ie, const std::string& uf);
    // The CNPJ or CPF of a party: a foreign party's is "00000000000000".
    xmlNode* GerarCNPJCPF(const char* idCNPJ, const char* idCPF, const std::string& valor, int cPais);
    // "Conteúdo inválido" with the field's id, tag and description when `invalido`.
    void Invalido(bool invalido, const char* id, const char* tag, const char* descricao);

private:
    void ajustarPaises();
    xmlNode* gerarProtCTe();
};

// The namespace of the transport documents.
inline constexpr const char* NamespaceCTe = "http://www.portalfiscal.inf.br/cte";

} // namespace cte
